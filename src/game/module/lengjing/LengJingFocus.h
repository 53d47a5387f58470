#pragma once

namespace zentrove {

// The focus switch as the channel glue sets it: true while the channel's own
// screens hold the focus, so that going to the background schedules no reminders.
class LengJingFocus {
public:
    static void setSwitched(bool on);
    static bool switched();
};

}  // namespace zentrove
