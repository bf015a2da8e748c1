#include "common/screens/program.h"
#include "launchmenu/menu_window.h"

int main(int argc, char** argv) {
    return common::run_program<launchmenu::MenuWindow>(argc, argv, "launchmenu",
                                                       {.login = common::Login::not_required});
}
