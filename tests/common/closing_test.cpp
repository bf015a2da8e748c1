#include "common/screens/main_window.h"

#include "form_fixture.h"

namespace common {
namespace {

using Answer = test::Driver::Answer;

class Closing : public OnAForm {
protected:
    Closing() { open({}); }
};

TEST_F(Closing, AChangeNotRegisteredIsNamedWithItsLossAndNoGoesBack) {
    const QString question =
        "受付内容の変更が登録されていません。\n終了すると、この変更は失われます。\n\n終了しますか？";
    user.expect_question(question, Answer::no);
    EXPECT_FALSE(confirm_closing("受付内容"));
    user.expect_question(question, Answer::yes);
    EXPECT_TRUE(confirm_closing("受付内容", false));
}

TEST_F(Closing, WithNothingPendingTheWindowAsksAsItsProgramDoes) {
    user.expect_question("終了しますか？", Answer::no);
    EXPECT_FALSE(confirm_closing({}));
    EXPECT_TRUE(confirm_closing({}, false));
}

}  // namespace
}  // namespace common
