#include "launchmenu/menu_window.h"
#include "common/screens/program.h"

int main(int argc, char** argv) {
    return common::run_program<launchmenu::MenuWindow>(argc, argv, "launchmenu", common::Login::not_required);
}
