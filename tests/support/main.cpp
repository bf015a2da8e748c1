#include <gmock/gmock.h>

#include "support/application.h"

int main(int argc, char** argv) {
    testing::InitGoogleMock(&argc, argv);
    const auto application = test::make_application(argc, argv);
    return RUN_ALL_TESTS();
}
