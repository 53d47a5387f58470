#pragma once
#include <string>

namespace zentrove {

// One prepared row of the drama table: its texts already in the player's
// language and its speaker resolved to a name and a head picture.
struct DramaEntry {
    std::string id;
    // "0" ends the drama.
    std::string nextid;
    std::string type;
    std::string text;
    std::string title;
    std::string speakername;
    // A file name under media/, "" for a speaker without a head.
    std::string headpic;
    // A file name under media/, "" for none.
    std::string bg;
};

// A row of the drama map table: the name callers know a drama by and its first entry.
struct DramaMapRow {
    std::string dramaname;
    std::string dramaid;
};

}  // namespace zentrove
