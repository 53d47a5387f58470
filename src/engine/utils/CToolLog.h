/*
 * Turns the values of a log call into one text and hands it, with its level, to write when the
 * level reaches the object's threshold. The variadic calls share list, which joins values with
 * commas, while debug takes one value and makes the same check itself. Both pick a value's text
 * form by overload resolution among the append functions, so supporting a new type means adding an
 * overload there.
 */
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/Json.h"

namespace zentrove {

// Levelled, time-stamped lines on the debug trace output (standard error).
// Debug builds write from DEBUG on, other builds from INFO.
class CToolLog {
public:
    static constexpr int _DEBUGFLAG = 0;
    static constexpr int _INFOFLAG = 1;
    static constexpr int _WARNFLAG = 2;
    static constexpr int _ERRORFLAG = 3;
    static constexpr int _EXCEPTIONFLAG = 4;
    // Stands in the order of the level numbers, so flags[2] is "WARN"; a new level needs its place
    // in both.
    static constexpr std::array<const char*, 5> flags = {"DEBUG", "INFO", "WARN", "ERROR", "EXCEPTION"};

    using Sink = std::function<void(const std::string& line)>;

    static CToolLog& o();
    explicit CToolLog(bool isDebugBuild);

    void setLoglevel(int level) { _loglevel = level; }
    int loglevel() const { return _loglevel; }
    // Where lines go; none restores standard error.
    void setSink(Sink sink) { _sink = std::move(sink); }

    template <class T>
    void debug(const T& value, bool isDebug = true) {
        // The check comes before the conversion, so a suppressed value costs no text building.
        if (!isDebug || _loglevel > _DEBUGFLAG) return;
        std::string text;
        append(text, value);
        write(_DEBUGFLAG, text);
    }
    template <class... A>
    void debug2(bool isDebug, const A&... values) {
        if (isDebug) list(_DEBUGFLAG, values...);
    }
    template <class... A>
    void info(const A&... values) {
        list(_INFOFLAG, values...);
    }
    template <class... A>
    void warn(const A&... values) {
        list(_WARNFLAG, values...);
    }
    template <class... A>
    void error(const A&... values) {
        list(_ERRORFLAG, values...);
    }

    // "2026-3-5 9:5:7.45 [INFO] a,1": local time, no zero padding.
    static std::string formatLine(int level, std::string_view text, int64_t wallMillis);

    // The text form of one value as lines show it.
    static void append(std::string& out, const Json& value);
    static void append(std::string& out, std::string_view value) { out.append(value); }
    static void append(std::string& out, const std::string& value) { out.append(value); }
    // Without this overload a string literal would convert to bool ahead of the string classes and
    // show as "true".
    static void append(std::string& out, const char* value) { out.append(value ? value : "null"); }
    static void append(std::string& out, bool value) { out.append(value ? "true" : "false"); }
    static void append(std::string& out, std::nullptr_t) { out.append("null"); }
    static void append(std::string& out, double value);
    // An exact match for integers; without it an int would be ambiguous between bool, float and
    // double. Character types land here too, so 'a' shows as 97.
    template <class T>
    requires(std::is_integral_v<T> && !std::is_same_v<T, bool>) static void append(std::string& out, T value) {
        out.append(std::to_string(value));
    }
    static void append(std::string& out, float value) { append(out, static_cast<double>(value)); }

private:
    template <class... A>
    void list(int level, const A&... values) {
        if (level < _loglevel) return;
        std::string text;
        bool first = true;
        // The fold below runs this from left to right, and first keeps the comma off the front:
        // "x", nullptr and true give "x,null,true".
        auto one = [&](const auto& v) {
            if (!first) text.push_back(',');
            first = false;
            append(text, v);
        };
        (one(values), ...);
        write(level, text);
    }
    void write(int level, const std::string& text);

    int _loglevel;
    Sink _sink;
};

}  // namespace zentrove
