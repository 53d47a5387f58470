/*
 * Holds a vertex list and an index list that callers fill in place, and hands both to the render
 * context at each drawing. Each three indices make one triangle. Bounds, hits and the content hash
 * are computed from the same lists when asked for, so there is no step to call after an edit.
 */
#pragma once
#include <memory>
#include <vector>

#include "platform/display/DisplayObject.h"
#include "platform/display/RenderContext.h"
#include "platform/display/Texture.h"

namespace zentrove::platform::gpu {

// Triangles of the GPU tree (fans, subdivided quads), textured or coloured.
class Mesh : public display::DisplayObject {
public:
    using Vertex = display::RenderContext::Vertex;
    explicit Mesh(std::shared_ptr<display::Texture> texture = nullptr) : _texture(std::move(texture)) {}
    std::string className() const override { return "Mesh"; }
    // Goes through each vertex and index, so its cost grows with the mesh; in return, edits made
    // through the references below need no change flag.
    void hashContent(display::ContentHash& h) const override {
        DisplayObject::hashContent(h);
        h.add(_texture.get());
        for (const auto& v : _vertices) {
            for (double d : {v.x, v.y, v.u, v.v, v.alpha}) h.add(d);
            h.add(static_cast<uint64_t>(v.rgb));
        }
        for (int i : _indices) h.add(static_cast<uint64_t>(i));
    }

    // These references reach the live lists. Indices are positions in the vertex list, so removing
    // or reordering vertices means updating the indices too.
    std::vector<Vertex>& vertices() { return _vertices; }
    std::vector<int>& indices() { return _indices; }
    const std::shared_ptr<display::Texture>& texture() const { return _texture; }
    void setTexture(std::shared_ptr<display::Texture> t) { _texture = std::move(t); }
    display::Rectangle localBounds() const override;
    void dispose() override {
        // Only the texture is let go; the vertices and indices stay.
        _texture.reset();
        DisplayObject::dispose();
    }

protected:
    void drawContent(display::RenderContext& rc, const display::Matrix& m, double a) override {
        // The texture pointer is null for a mesh without one.
        rc.drawTriangles(_texture.get(), _vertices, _indices, m, a);
    }
    bool hitContent(display::Point p) const override;

private:
    std::shared_ptr<display::Texture> _texture;
    std::vector<Vertex> _vertices;
    std::vector<int> _indices;
};

}  // namespace zentrove::platform::gpu
