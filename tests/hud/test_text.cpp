// Texts: their rectangle inside the HUD, their private string, copies, and what they report.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "HudTesting.h"

using namespace hudtest;
using testing::ElementsAre;

namespace {

using TextTest = WithHud;

struct Limits {
    float in[4];
    float kept[4];  // the fractions of the HUD rectangle the text ends up with
};

void PrintTo(const Limits& c, std::ostream* os) {
    *os << "(" << c.in[0] << ", " << c.in[1] << ", " << c.in[2] << ", " << c.in[3] << ") kept as (" << c.kept[0]
        << ", " << c.kept[1] << ", " << c.kept[2] << ", " << c.kept[3] << ")";
}

class TextLimits : public TextTest, public testing::WithParamInterface<Limits> {};

TEST_P(TextLimits, FractionsAreKeptInsideTheHudAndMappedToTheClientArea) {
    const Limits& c = GetParam();
    iText* t = CreateText(c.in[0], c.in[1], c.in[2], c.in[3], 0, nullptr);
    EXPECT_FLOAT_EQ(t->left(), 0.72f + 0.27f * c.kept[0]);
    EXPECT_FLOAT_EQ(t->top(), 0.01f + 0.43f * c.kept[1]);
    EXPECT_FLOAT_EQ(t->right(), 0.72f + 0.27f * c.kept[2]);
    EXPECT_FLOAT_EQ(t->bottom(), 0.01f + 0.43f * c.kept[3]);
    t->Delete();
}

INSTANTIATE_TEST_SUITE_P(Cases, TextLimits,
                         testing::Values(Limits{{0.1f, 0.2f, 0.6f, 0.4f}, {0.1f, 0.2f, 0.6f, 0.4f}},
                                         Limits{{-0.5f, 0.3f, 0.5f, 2.0f}, {0.01f, 0.3f, 0.5f, 0.99f}},
                                         Limits{{0.0f, 0.0f, 1.0f, 1.0f}, {0.01f, 0.01f, 0.99f, 0.99f}},
                                         Limits{{0.01f, 0.99f, 0.99f, 0.01f}, {0.01f, 0.99f, 0.99f, 0.01f}}));

TEST_F(TextTest, FollowsTheHudWhenItMoves) {
    iText* t = CreateText(0.5f, 0.5f, 0.9f, 0.9f, 0, nullptr);
    actions.hold(ACTION_HUD_MOVE_LEFT);
    hud->update(0);
    hud->update(1000);
    EXPECT_FLOAT_EQ(t->left(), hud->left() + 0.27f * 0.5f);
    EXPECT_NEAR(t->left(), 0.22f + 0.135f, 1e-5f);
    t->Delete();
}

TEST_F(TextTest, KeepsItsOwnCopyOfTheString) {
    iText* none = CreateText(0.1f, 0.1f, 0.9f, 0.9f, 0, nullptr);
    EXPECT_EQ(none->text(), nullptr);

    wchar_t buffer[] = L"Player 1";
    iText* t = CreateText(0.1f, 0.1f, 0.9f, 0.9f, 2 | 16, buffer);
    buffer[0] = L'X';
    EXPECT_STREQ(t->text(), L"Player 1");
    EXPECT_EQ(t->alignment(), 2u | 16u);

    std::wstring longer(600, L'w');  // longer than any fixed buffer of the system
    t->set(longer.c_str());
    EXPECT_EQ(std::wstring(t->text()), longer);
    t->set(L"Tie");
    EXPECT_STREQ(t->text(), L"Tie");
    t->set(nullptr);
    EXPECT_EQ(t->text(), nullptr);

    none->Delete();
    t->Delete();
    EXPECT_TRUE(ScratchDirectory::errors().empty());
}

TEST_F(TextTest, CloneIsAnIndependentRegisteredCopy) {
    iText* t = CreateText(-1.0f, 0.2f, 0.6f, 0.4f, 4 | 32, L"P1 (7, 7)");
    iText* copy = Clone(t);
    ASSERT_NE(copy, nullptr);
    ASSERT_NE(copy, t);
    EXPECT_STREQ(copy->text(), L"P1 (7, 7)");
    EXPECT_NE(copy->text(), t->text());
    EXPECT_EQ(copy->alignment(), 4u | 32u);
    EXPECT_FLOAT_EQ(copy->left(), t->left());
    EXPECT_FLOAT_EQ(copy->top(), t->top());
    EXPECT_FLOAT_EQ(copy->right(), t->right());
    EXPECT_FLOAT_EQ(copy->bottom(), t->bottom());

    t->set(L"changed");
    EXPECT_STREQ(copy->text(), L"P1 (7, 7)");

    iText* empty = CreateText(0.1f, 0.1f, 0.2f, 0.2f, 0, nullptr);
    iText* emptyCopy = empty->clone();
    EXPECT_EQ(emptyCopy->text(), nullptr);

    // the copies are registered: the HUD gives them up, and deletes the rest itself
    EXPECT_TRUE(hud->remove(copy));
    EXPECT_TRUE(hud->remove(emptyCopy));
    copy->Delete();
    emptyCopy->Delete();
    EXPECT_EQ(Clone(static_cast<const iText*>(nullptr)), nullptr);
    EXPECT_TRUE(ScratchDirectory::errors().empty());
}

TEST_F(TextTest, AFullHudRefusesTheFiftyFirstTextWhichStillWorks) {
    for (int i = 0; i < 50; ++i) CreateText(0.1f, 0.1f, 0.2f, 0.2f, 0, nullptr);
    ASSERT_TRUE(ScratchDirectory::errors().empty());

    iText* outsider = CreateText(0.1f, 0.1f, 0.2f, 0.2f, 0, L"left out");
    EXPECT_THAT(ScratchDirectory::errors(), ElementsAre("Text::01 Couldn't add the text to the HUD Coordinator"));
    EXPECT_STREQ(outsider->text(), L"left out");
    iText* copy = outsider->clone();
    EXPECT_EQ(ScratchDirectory::errors().size(), 2u);

    outsider->Delete();
    copy->Delete();
    EXPECT_EQ(ScratchDirectory::errors().size(), 2u) << "deleting an unregistered text is no error";
    // the 50 registered texts are deleted by the HUD (the sanitizer would see a leak otherwise)
}

TEST_F(TextTest, WithoutAHudTextsStillWorkAndSaySo) {
    hud->Delete();
    hud = nullptr;

    iText* t = CreateText(0.25f, 0.5f, 0.75f, 1.5f, 0, L"alone");
    EXPECT_THAT(ScratchDirectory::errors(), ElementsAre("Text::00 Couldn't access the HUD Coordinator"));
    EXPECT_STREQ(t->text(), L"alone");
    // its fractions then stand for the whole client area
    EXPECT_FLOAT_EQ(t->left(), 0.25f);
    EXPECT_FLOAT_EQ(t->bottom(), 0.99f);
    t->Delete();
    EXPECT_THAT(ScratchDirectory::errors(), ElementsAre("Text::00 Couldn't access the HUD Coordinator",
                                                        "Text::90 Couldn't access the HUD Coordinator"));
}

TEST_F(TextTest, DeletedTextLeavesTheHud) {
    iText* gone = CreateText(0.1f, 0.1f, 0.2f, 0.2f, 0, nullptr);
    hud->add(new JournalText("after", journal));
    gone->Delete();
    hud->render();
    EXPECT_THAT(journal, ElementsAre("draw after"));
}

}  // namespace
