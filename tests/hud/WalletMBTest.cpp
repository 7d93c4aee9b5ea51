/*
 * Checks that the wallet's money and the number on its label move separately: the value changes
 * within the call, while the label counts towards it as engine time passes. Each test runs the
 * engine partway to catch the count in motion, then past its end.
 */
#include "hud/WalletMB.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "QuietOptions.h"
#include "engine/Engine.h"
#include "engine/scene/SceneObject.h"

namespace {

// A wallet over its own label.
class Wallet : public ::testing::Test {
  protected:
    Wallet() {
        engine::SceneObject& object = e.Scenes().Persistent().CreateObject("Wallet");
        label = &object.AddComponent<engine::TextLabel>();
        wallet = &object.AddComponent<WalletMB>();
        wallet->Text = label;
    }
    // atoi gives 0 for text that does not start with a number, so a label still reading "Wallet"
    // would count as 0.
    int Shown() const { return std::atoi(label->Text().c_str()); }

    engine::Engine e{QuietOptions()};
    engine::TextLabel* label = nullptr;
    WalletMB* wallet = nullptr;
};

TEST_F(Wallet, MoneyChangesAtOnceAndTheNumberCountsThroughZeroToIt) {
    wallet->SetTextToValue(3);
    const std::string atOnce = label->Text();

    wallet->Take(5, "Bought");
    const int value = wallet->Value();
    // The first 0.25 s must land inside the count, strictly between 3 and -2; the next 0.3 s must
    // bring it to its end.
    e.Run(0.25f, 0.05f);
    const int midway = Shown();
    e.Run(0.3f, 0.05f);

    EXPECT_EQ(atOnce, "3");
    EXPECT_EQ(value, -2);
    EXPECT_LT(midway, 3);
    EXPECT_GT(midway, -2);
    EXPECT_EQ(label->Text(), "-2");
}

TEST_F(Wallet, AnInterruptedCountGoesOnFromTheNumberOnScreen) {
    wallet->SetTextToValue(0);
    wallet->ChangeTextToValue(100);
    e.Run(0.2f, 0.05f);
    const int interrupted = Shown();

    wallet->Add(-90, "Bought");  // to 10, while 100 was still being counted to
    e.Frame(0.01f);
    const int resumed = Shown();
    e.Run(0.6f, 0.05f);

    EXPECT_GT(interrupted, 0);
    EXPECT_LT(interrupted, 100);
    EXPECT_EQ(wallet->Value(), 10);
    EXPECT_LE(resumed, interrupted);  // no jump back to 0 or up to 100
    EXPECT_GT(resumed, 10);
    EXPECT_EQ(label->Text(), "10");
}

TEST_F(Wallet, AShownTextThatIsNoNumberCountsFromTheMoney) {
    wallet->SetTextToValue(40);
    label->SetText("Wallet");  // a placeholder before the money is shown

    wallet->ChangeTextToValue(42);
    // A count begun from 0 would still be far below 40 after this one short frame.
    e.Frame(0.01f);
    const int first = Shown();
    e.Run(0.6f, 0.05f);

    EXPECT_GE(first, 40);
    EXPECT_EQ(label->Text(), "42");
}

}  // namespace
