#include "common/screens/program.h"
#include "materialsmaster/screens/master_window.h"

int main(int argc, char** argv) {
    return common::run_program<materialsmaster::MasterWindow>(argc, argv, "materialsmaster");
}
