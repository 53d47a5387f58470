#pragma once
#include <cstddef>
#include <optional>
#include <string>

#include "platform/Json.h"

namespace zentrove {

// What the battle's quick chat takes from a push before anything of it is
// shown or played: the phrase id picks a voice file, the text comes from
// another player.
namespace BattleChat {

constexpr int PHRASE_COUNT = 6;
// The bubble holds one line; a longer text is cut to this many characters.
constexpr size_t TEXT_MAX_CHARS = 16;
// The bubble's life, and the chat button's rest after a phrase: not paced by the battle speed.
constexpr double BUBBLE_MS = 5000;
constexpr const char* VOICE_FOLDER = "otherSound/chat/";

// The phrase id of a push: a whole number from 1 to PHRASE_COUNT (a number or
// a text that reads as one); anything else gives none.
std::optional<int> phraseId(const Json& value);

// The line the bubble shows: the text as it stands (never markup), control
// characters as blanks, a broken UTF-8 byte as U+FFFD, and at most
// TEXT_MAX_CHARS characters, a cut one ending in an ellipsis.
std::string bubbleText(const std::string& text);

// "chat_nan_<id>" for a male speaker (gender 0), else "chat_nv_<id>".
std::string voiceName(int gender, int phrase);

}  // namespace BattleChat

}  // namespace zentrove
