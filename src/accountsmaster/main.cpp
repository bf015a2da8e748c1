#include "accountsmaster/accounts_window.h"
#include "common/screens/program.h"

int main(int argc, char** argv) {
    return common::run_program<accountsmaster::AccountsWindow>(argc, argv, "accountsmaster",
                                                               {.login = common::Login::not_required});
}
