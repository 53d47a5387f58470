#pragma once
#include <memory>
#include <string>

#include "engine/ui/cpu/QCpuLayer.h"
#include "game/module/loading/LoadingHold.h"
#include "platform/Guard.h"
#include "platform/Json.h"

namespace zentrove {

class CHeroCardInfo;
class CAccountInfo;
class PhotoGallery;

// The hero's portrait chooser: one portrait at a time as a hero card face,
// arrows to the neighbours, a confirm that asks the server for the shown
// portrait and a close. A confirmed change gives the stored hero card the
// portrait's pictures (announced), writes the portrait into the edit
// screen's record, which outlives the chooser, and closes it.
class CardHeroPhotoEditView : public QCpuLayer {
public:
    static constexpr const char* BUNDLE = "card_hero_photo_edit.bundle";
    static constexpr const char* VIEW_CLASS = "herocard.photo.editview";
    static constexpr const char* ROUTE_UPDATE_PHOTO = "main.heroCardHandler.updateHeroCardPhoto";
    static constexpr const char* MSG_LOCKED = "HEROCARD_MSG_PICTURE_LOCK";
    static constexpr const char* MSG_ERROR = "更改时发生错误！";
    static constexpr const char* MSG_FAIL = "fail!";
    static constexpr int PHOTO_COUNT = 5;
    static constexpr int ARROW_SCROLL_MS = 500;

    // Opens the chooser over the running classic scene; a chooser still open is closed first.
    static void show(std::shared_ptr<CHeroCardInfo> info, std::shared_ptr<CAccountInfo> account);
    // Closes and disposes the chooser last opened, if it is still open.
    static void hide();
    // The chooser now open, or none.
    static std::shared_ptr<CardHeroPhotoEditView> current();

    // The player level from which portrait n (1 to 5) may be chosen.
    static int unlockLevelOf(int photo);
    // The record's portrait held to 1..5 (anything else, such as 0, NaN or 9, counts as the nearest end, NaN as 1).
    static int photoOf(const CHeroCardInfo& info);
    // The five portrait faces of the hero for a player of that level: the
    // record's card with each portrait's pictures, its unlock level and its lock.
    static Json makeFaces(const CHeroCardInfo& info, double playerLevel);

    CardHeroPhotoEditView(DisplayObjectPtr art, std::shared_ptr<CHeroCardInfo> info,
                          std::shared_ptr<CAccountInfo> account);
    ~CardHeroPhotoEditView() override;
    std::string className() const override { return "CardHeroPhotoEditView"; }

    int index() const { return _index; }
    const Json& faces() const { return _faces; }
    const std::shared_ptr<PhotoGallery>& gallery() const { return _gallery; }
    DisplayObjectPtr part(const std::string& name) const;

protected:
    void onInitialize() override;
    void onDispose() override;

private:
    void takeHeroValues();
    void showArrows();
    void step(int by);
    void confirm();
    void onReply(int photo, const Json& reply);

    DisplayObjectPtr _art;
    std::shared_ptr<CHeroCardInfo> _info;
    std::shared_ptr<CAccountInfo> _account;
    std::shared_ptr<PhotoGallery> _gallery;
    Json _faces = Json::array();
    int _index = 0;
    LoadingHold _loading;
    platform::Listener _onLeft, _onRight, _onConfirm, _onClose;
    platform::Guard _guard;
};

}  // namespace zentrove
