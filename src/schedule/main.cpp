#include "common/screens/program.h"
#include "schedule/screens/schedule_window.h"

int main(int argc, char** argv) {
    return common::run_program<schedule::ScheduleWindow>(argc, argv, "schedule");
}
