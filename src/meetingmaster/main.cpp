#include "common/screens/program.h"
#include "meetingmaster/meetings_window.h"

int main(int argc, char** argv) {
    return common::run_program<meetingmaster::MeetingsWindow>(argc, argv, "meetingmaster",
                                                              {.login = common::Login::not_required});
}
