#include "common/screens/program.h"
#include "estimating/screens/estimating_window.h"

int main(int argc, char** argv) {
    return common::run_program<estimating::EstimatingWindow>(argc, argv, "estimating");
}
