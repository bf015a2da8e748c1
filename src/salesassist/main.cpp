#include "common/screens/program.h"
#include "salesassist/screens/sales_window.h"

int main(int argc, char** argv) {
    // This is where one logs in.
    return common::run_program<salesassist::SalesWindow>(argc, argv, "salesassist",
                                                         {.login = common::Login::not_required});
}
