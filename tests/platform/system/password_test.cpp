#include "platform/system/password.h"

#include <gtest/gtest.h>

#include "platform/system/paths.h"
#include "platform/system/program_folder.h"

namespace sys {
namespace {

using Password = InProgramFolder;

TEST_F(Password, IsCheckedAgainstAHashOrPlainText) {
    const QString hash = hash_password("合言葉1");
    EXPECT_NE(hash, hash_password("合言葉1"));
    EXPECT_TRUE(verify_password(hash, "合言葉1"));
    EXPECT_FALSE(verify_password(hash, "合言葉2"));
    EXPECT_FALSE(verify_password(hash, hash));

    EXPECT_TRUE(verify_password("demo", "demo"));
    for (const char* wrong : {"Demo", "dem", "demo ", ""}) EXPECT_FALSE(verify_password("demo", wrong)) << wrong;
}

TEST_F(Password, ALoginProofHoldsUntilThePasswordOrTheKeyChanges) {
    const QString proof = make_login_proof("demo");
    EXPECT_NE(proof, make_login_proof("demo"));
    EXPECT_TRUE(verify_login_proof(proof, "demo"));
    EXPECT_FALSE(verify_login_proof(proof, "changed"));
    EXPECT_FALSE(verify_login_proof("demo", "demo"));
    EXPECT_FALSE(verify_login_proof("", ""));

    remove_file("holventa.conf");
    EXPECT_FALSE(verify_login_proof(proof, "demo"));
    make_login_proof("demo");
    EXPECT_FALSE(verify_login_proof(proof, "demo"));
}

}  // namespace
}  // namespace sys
