#include "common/screens/program.h"
#include "customercare/screens/care_window.h"

int main(int argc, char** argv) {
    return common::run_program<customercare::CareWindow>(argc, argv, "customercare");
}
