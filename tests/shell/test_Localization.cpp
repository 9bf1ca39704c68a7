/*
 * Checks the numbered text table in Korean and English, first by direct lookups and then through
 * the components that put its texts on labels. The language is one static field,
 * UserInfo::m_szUserLanguage, which a lookup reads when it is made, so a test sets it before
 * asking for a text. Labels hold a finished string instead: changing the language leaves them as
 * they are until the object is shown again or LocalisedText::RefreshShown runs.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/GameObject.h"
#include "platform/Label.h"
#include "progression/UserInfo.h"
#include "shell/Cs_Localization_UITEXT.h"
#include "shell/LocalisedText.h"
#include "shell/PopupManager.h"
#include "shell/UI_Localization_UITEXT.h"
#include "support/RecordFixture.h"

namespace qm {
namespace {

class LocalizationTest : public test::RecordFixture {
protected:
    // Leaves the chosen language set after it returns. The fourth argument is a marker word: if a
    // text ever took it in, the exact comparisons below would fail.
    static std::string Text(const std::string& language, int index, const std::string& x = "",
                            const std::string& y = "") {
        UserInfo::m_szUserLanguage = language;
        return Cs_Localization_UITEXT::GetGameText(index, x, y, "unused");
    }
};

TEST_F(LocalizationTest, TextsInBothLanguages) {
    struct Case {
        int index;
        std::string x, y;
        std::string korean, english;
    };
    // Numbers 28 and 21 share one English text but differ in Korean, so each language needs its
    // own check. Values arrive already formatted: "05" keeps its zero and "1,320" its comma.
    const std::vector<Case> cases = {
        {1, "", "", "최대 레벨입니다", "Max Level"},
        {28, "3", "05", "3분 05초 남음", "3 min 05 sec remaining"},
        {21, "3", "05", "남은시간 3:05", "3 min 05 sec remaining"},
        {7, "12", "", "공격력 +12%", "Damage +12%"},
        {6, "4", "", "보유 : 4", "4 owned"},
        {16, "0.5", "", "빙결 지속시간 +0.5초", "Freezing duration +0.5"},
        {19, "10", "", "스킬 피해범위 +10%", "Skill damage area +10%"},
        {4, "1,320", "", "보석 1,320개를 구매하시겠습니까?", "Do you want to buy 1,320 Gems?"},
        {32, "55", "", "55 보석", "55 Gem(s)"},
        {60, "", "", "※ 달성레벨이 지났더라도 특별보상을\n모두 받을 수 있습니다",
         "※ Special reward can still obtainable\nafter the achievement level"},
        {73, "", "", "비용", "Price"},
        {111, "", "", "닉네임을 입력해주세요", "Please enter a nickname"},
        {112, "", "", "지금 받을 수 있습니다", "Ready to claim"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Text("Korean", c.index, c.x, c.y), c.korean) << c.index;
        EXPECT_EQ(Text("English", c.index, c.x, c.y), c.english) << c.index;
    }
}

TEST_F(LocalizationTest, EveryListedNumberHasBothTexts) {
    for (int index = 1; index <= 73; ++index) {
        // 59 is a gap inside the range and has no text in either language.
        if (index == 59) continue;
        EXPECT_FALSE(Text("Korean", index).empty()) << index;
        EXPECT_FALSE(Text("English", index).empty()) << index;
        // Both values are empty here, so the difference must come from the fixed wording.
        EXPECT_NE(Text("Korean", index), Text("English", index)) << index;
    }
}

TEST_F(LocalizationTest, UnlistedNumbersAreEmpty) {
    // 0 and 74 border the range checked above, and -28 would show a lost sign, since 28 has a
    // text.
    for (int index : {0, 59, 74, -1, -28, 1000}) {
        EXPECT_EQ(Text("Korean", index, "3", "05"), "") << index;
        EXPECT_EQ(Text("English", index, "3", "05"), "") << index;
    }
}

TEST_F(LocalizationTest, OnlyExactlyKoreanSelectsKorean) {
    for (std::string language : {"korean", "KOREAN", "Korean ", "", "Japanese"}) {
        EXPECT_EQ(Text(language, 7, "12"), "Damage +12%") << language;
    }
}

TEST_F(LocalizationTest, ValuesAreInsertedAsTheyStand) {
    // An inserted value is not searched for placeholders again; otherwise the result would be "1
    // min 1 sec remaining".
    EXPECT_EQ(Text("English", 28, "{Y}", "1"), "{Y} min 1 sec remaining");
    EXPECT_EQ(Text("English", 28), " min  sec remaining");
}

TEST_F(LocalizationTest, LabelIsFilledEachTimeItIsShown) {
    GameObject* object = GameObject::Create("title");
    auto* label = object->AddComponent<Label>();
    label->text = "scene text";
    // Hidden first, so that the label, index and values are all set before the component is first
    // shown.
    object->SetActive(false);
    auto* localized = object->AddComponent<UI_Localization_UITEXT>();
    localized->lbl_Text = label;
    localized->index = 28;
    localized->value01 = "3";
    localized->value02 = "05";

    UserInfo::m_szUserLanguage = "Korean";
    object->SetActive(true);
    EXPECT_EQ(label->text, "3분 05초 남음");
    UserInfo::m_szUserLanguage = "English";
    EXPECT_EQ(label->text, "3분 05초 남음") << "a shown label keeps its text";
    object->SetActive(false);
    object->SetActive(true);
    EXPECT_EQ(label->text, "3 min 05 sec remaining");
}

// A text made from the table (a count, a list of odds) follows a language switch at once while it is
// shown, and when it is next shown if it was hidden; so does the quit popup's question.
TEST_F(LocalizationTest, MadeTextsAndTheQuitQuestionFollowALanguageSwitch) {
    int keys = 2;
    // The count is captured by reference, so each refill reads its present value.
    auto made = [&keys](const char* name) {
        auto* label = GameObject::Create(name)->AddComponent<Label>();
        auto* text = label->gameObject->AddComponent<LocalisedText>();
        text->lbl_Text = label;
        text->text = [&keys] { return Cs_Localization_UITEXT::GetGameText(6, std::to_string(keys)); };
        text->OnEnable();  // as a builder fills it
        return label;
    };
    UserInfo::m_szUserLanguage = "English";
    Label* shown = made("shown");
    Label* hidden = made("hidden");
    PopupManager* quit = GameObject::Create("PopupManager")->AddComponent<PopupManager>();
    quit->szMessageText = 24;
    EXPECT_EQ(shown->text, "2 owned");
    hidden->gameObject->SetActive(false);

    // Count and language change together: "보유 : 3" can only come from running the function again,
    // not from translating the old string.
    keys = 3;
    UserInfo::m_szUserLanguage = "Korean";
    LocalisedText::RefreshShown();
    EXPECT_EQ(shown->text, "보유 : 3");
    EXPECT_EQ(hidden->text, "2 owned");
    hidden->gameObject->SetActive(true);
    EXPECT_EQ(hidden->text, "보유 : 3");
    EXPECT_EQ(quit->PopupText(PopupManager::kQuitMessage), "게임을 종료하시겠습니까?");
}

TEST_F(LocalizationTest, ComponentWithoutLabelChangesNothing) {
    GameObject* object = GameObject::Create("title");
    auto* label = object->AddComponent<Label>();
    label->text = "scene text";
    object->SetActive(false);
    // The label field stays unset, and the label on the same object is not used in its place.
    // Number 1 has a text, so an empty lookup cannot explain the unchanged label.
    object->AddComponent<UI_Localization_UITEXT>()->index = 1;
    object->SetActive(true);
    EXPECT_EQ(label->text, "scene text");
}

}  // namespace
}  // namespace qm
