#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "drive/DriveSession.h"
#include "platform/SqlitePrefs.h"
#include "platform/UIRoot.h"
#include "play/OffscreenCapture.h"
#include "play/Renderer.h"
#include "support/FaultyDisk.h"
#include "support/Picture.h"
#include "support/TempFolder.h"

namespace qm::play {
namespace {

using test::Picture;

// The pictures of the latest run stay in the build tree (the tests' working folder) for people and CI.
constexpr const char* kRenderDir = "renders";
constexpr int kWidth = OffscreenCapture::kWidth;
constexpr int kHeight = OffscreenCapture::kHeight;
// The lobby's tab bar and the battle's buttons sit below this row; the tabs' contents above it.
constexpr int kTabBarTop = kHeight * 1180 / 1280;

constexpr const char* kToLobby = R"(
wait 9
press g_GameStartButton
wait 4
)";
// Three summons once the battle's opening fade has let go of the board.
constexpr const char* kSummons = R"(
wait 6
press _uiDeckInfo/0
press _uiDeckInfo/0
press _uiDeckInfo/0
wait 12
)";

// Whole scripted sessions of the game with their screenshots drawn offscreen.
class ScreenshotTest : public ::testing::Test {
protected:
    struct Outcome {
        int exit = -1;
        std::vector<nlohmann::json> lines;
        std::string last() const { return lines.empty() ? "" : lines.back().dump(); }
    };

    Outcome Drive(const std::string& script, bool render = true, const std::string& language = "English",
                  int width = kWidth, int height = kHeight) {
        drive::DriveOptions options;
        options.language = language;
        options.dataDir = (folder.path() / recordName).string();
        options.renderDir = kRenderDir;
        std::istringstream in(script);
        std::ostringstream out;
        Outcome outcome;
        if (render) {
            OffscreenCapture capture(width, height);
            EXPECT_TRUE(capture.ok()) << capture.error();
            outcome.exit = drive::DriveSession::Run(options, in, out, &capture);
        } else {
            outcome.exit = drive::DriveSession::Run(options, in, out);
        }
        std::istringstream lines(out.str());
        for (std::string line; std::getline(lines, line);)
            outcome.lines.push_back(nlohmann::json::parse(line));
        return outcome;
    }

    static std::string PathOf(const std::string& name) {
        return (std::filesystem::path(kRenderDir) / (name + ".png")).string();
    }

    // The pixel where a point of the UI (origin at the screen's centre, y up) is drawn.
    static SDL_Point PixelOfUi(Vector2 ui) {
        Vector2 screen = UIRoot::UIToScreen(ui);
        return {static_cast<int>(screen.x * kWidth / UIRoot::kWidth),
                static_cast<int>((UIRoot::kHeight - screen.y) * kHeight / UIRoot::kHeight)};
    }

    static int UnitPixels(const Picture& picture) {
        int n = 0;
        for (int element = 0; element < 4; ++element) n += picture.Count(draw::ElementColor(element));
        return n;
    }

    test::TempFolder folder;
    std::string recordName;  ///< the record's folder inside it: sessions of one name share a record
};

TEST_F(ScreenshotTest, ACooperativeSessionIsPicturedFromTheTitleToTheResult) {
    for (const char* name : {"intro_loading", "intro", "lobby_battle", "lobby_shop", "lobby_penta",
                             "lobby_rune", "coop_battle", "result"})
        std::filesystem::remove(PathOf(name));
    Outcome run =
        Drive(std::string("wait 1\nscreenshot intro_loading\nwait 8\nscreenshot intro\n") +
              "press g_GameStartButton\nwait 4\nscreenshot lobby_battle\n" +
              "press TabButton_01\nscreenshot lobby_shop\npress TabButton_02\nscreenshot lobby_penta\n" +
              "press TabButton_04\nscreenshot lobby_rune\npress TabButton_03\n" + "press Button_TeamPlay\n" +
              kSummons + "screenshot coop_battle\n" + "wait 600\nscreenshot result\n");
    ASSERT_EQ(run.exit, drive::DriveSession::kOk) << run.last();
    int shots = 0;
    for (const nlohmann::json& line : run.lines) shots += line.contains("screenshot") ? 1 : 0;
    EXPECT_EQ(shots, 8);

    {
        SCOPED_TRACE("intro");
        Picture before(PathOf("intro_loading"));
        Picture shown(PathOf("intro"));
        ASSERT_TRUE(before.loaded() && shown.loaded());
        EXPECT_EQ(shown.width(), kWidth);
        EXPECT_EQ(shown.height(), kHeight);
        // The start button sits below the title, at (0, -340) of the UI, and appears after loading.
        SDL_Point button = PixelOfUi({0.0f, -340.0f});
        EXPECT_FALSE(shown.At(button.x, button.y) == before.At(button.x, button.y));
        EXPECT_FALSE(shown.At(button.x, button.y) == shown.At(button.x, kHeight / 2));
    }
    {
        SCOPED_TRACE("lobby tabs");
        const char* tabs[] = {"lobby_battle", "lobby_shop", "lobby_penta", "lobby_rune"};
        for (const char* a : tabs) {
            Picture first(PathOf(a));
            ASSERT_TRUE(first.loaded()) << a;
            EXPECT_GT(first.Light(), 200) << a << " shows texts";
            for (const char* b : tabs) {
                if (std::string(a) >= b) continue;
                Picture second(PathOf(b));
                ASSERT_TRUE(second.loaded()) << b;
                EXPECT_GT(first.Differences(second, 0, kTabBarTop), kWidth * kTabBarTop / 20)
                    << a << " and " << b << " show the same contents";
            }
        }
    }
    Picture battle(PathOf("coop_battle"));
    ASSERT_TRUE(battle.loaded());
    {
        SCOPED_TRACE("co-operative battle");
        EXPECT_GT(battle.Count(draw::kFloorColor), 500) << "board cells";
        EXPECT_GT(battle.Count(draw::kEnemyColor), 100) << "enemies";
        EXPECT_GT(UnitPixels(battle), 300) << "the summoned units";
    }
    {
        SCOPED_TRACE("result");
        Picture result(PathOf("result"));
        ASSERT_TRUE(result.loaded());
        // The result window dims the board behind it and writes its figures over it.
        EXPECT_LT(result.Count(draw::kFloorColor), battle.Count(draw::kFloorColor) / 4);
        EXPECT_GT(result.Light(), 200);
    }
}

// The back key's question, on the title, in the lobby and in a battle, names the game in its
// header band rather than leaving the band empty.
TEST_F(ScreenshotTest, EveryQuitPopupHasATitleInItsHeaderBand) {
    Outcome run = Drive(R"(
wait 2
back
screenshot quit_title
back
wait 7
press g_GameStartButton
wait 4
back
screenshot quit_lobby
back
press Button_TeamPlay
wait 6
back
screenshot quit_battle
)");
    ASSERT_EQ(run.exit, drive::DriveSession::kOk) << run.last();
    // Both popups stand in the middle of the screen with their bands about 140 units above it.
    const SDL_Point bandTop = PixelOfUi({-200.0f, 165.0f});
    const SDL_Point bandBottom = PixelOfUi({200.0f, 120.0f});
    for (const char* name : {"quit_title", "quit_lobby", "quit_battle"}) {
        SCOPED_TRACE(name);
        Picture picture(PathOf(name));
        ASSERT_TRUE(picture.loaded());
        int letters = 0;
        for (int y = bandTop.y; y < bandBottom.y; ++y)
            for (int x = bandTop.x; x < bandBottom.x; ++x) {
                draw::Rgb c = picture.At(x, y);
                letters += c.r > 230 && c.g > 230 && c.b > 230 ? 1 : 0;
            }
        EXPECT_GT(letters, 60);
    }
}

TEST_F(ScreenshotTest, ADuelEnteredWithABoughtKeyShowsBothBoards) {
    ASSERT_EQ(Drive(kToLobby, false).exit, drive::DriveSession::kOk);
    {
        SqlitePrefs record(SqlitePrefs::Options{folder.path()});
        record.Set("MY_JEWEL", 100);
    }
    std::filesystem::remove(PathOf("duel"));
    std::filesystem::remove(PathOf("duel_meter"));
    Outcome run = Drive(std::string(kToLobby) + R"(
press TabButton_01
press SHOP_BUY_PVPKEY
press Popup_TypeB/Button_Confirm
press Popup_Reward/Button_Close
wait 1
press TabButton_03
press GotoGameMode_PVP
press Button_PvpPlay
wait 4
)" + kSummons + "screenshot duel\nkey d\nscreenshot duel_meter\n");
    ASSERT_EQ(run.exit, drive::DriveSession::kOk) << run.last();
    EXPECT_EQ(run.lines.back()["scene"], "Game_Pvp");

    Picture duel(PathOf("duel"));
    ASSERT_TRUE(duel.loaded());
    EXPECT_GT(duel.Count(draw::kFloorColor), 500);
    EXPECT_GT(duel.Count(draw::kEnemyColor), 100);
    // The player's summons in the lower board, the opponent's in the upper one.
    int lowerUnits = 0, upperUnits = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            for (int element = 0; element < 4; ++element)
                if (duel.At(x, y) == draw::ElementColor(element))
                    (y < kHeight / 2 ? upperUnits : lowerUnits)++;
    EXPECT_GT(lowerUnits, 100);
    EXPECT_GT(upperUnits, 100);

    // The meter, pause and speed buttons stand between the boards, each with its text, clear of
    // every cell; the meter opens over the opponent's board and leaves them in sight.
    Picture meter(PathOf("duel_meter"));
    ASSERT_TRUE(meter.loaded());
    constexpr float kHalf = 40.0f;
    constexpr float kClearance = 10.0f;
    for (float x : {-100.0f, 0.0f, 100.0f}) {
        SCOPED_TRACE(x);
        const SDL_Point topLeft = PixelOfUi({x - kHalf, 66.0f + kHalf});
        const SDL_Point bottomRight = PixelOfUi({x + kHalf, 66.0f - kHalf});
        const SDL_Rect button{topLeft.x, topLeft.y, bottomRight.x - topLeft.x, bottomRight.y - topLeft.y};
        int light = 0, floor = 0;
        const int margin = static_cast<int>(kClearance * kWidth / UIRoot::kWidth);
        for (int y = button.y - margin; y < button.y + button.h + margin; ++y)
            for (int px = button.x - margin; px < button.x + button.w + margin; ++px) {
                const draw::Rgb c = duel.At(px, y);
                floor += c == draw::kFloorColor ? 1 : 0;
                // The text is lighter than the grey plate (about 180 at its lightest).
                light += c.r > 200 && c.g > 200 && c.b > 200 ? 1 : 0;
            }
        EXPECT_GT(light, 10) << "the button's text";
        EXPECT_EQ(floor, 0) << "a cell under or beside the button";
        EXPECT_EQ(meter.Differences(duel, button), 0) << "the meter covers the button";
    }
    const SDL_Point meterTop = PixelOfUi({0.0f, 318.0f + 150.0f});
    const SDL_Point meterBottom = PixelOfUi({0.0f, 318.0f - 150.0f});
    EXPECT_GT(meter.Differences(duel, meterTop.y, meterBottom.y), kWidth * (meterBottom.y - meterTop.y) / 2)
        << "the meter over the opponent's board";
}

TEST_F(ScreenshotTest, APictureNameStaysAPlainFileInsideTheRenderFolder) {
    for (bool render : {true, false}) {
        for (const char* name : {"../escaped", "sub/shot", "sub\\shot", "..", "\"\"", "/tmp/shot"}) {
            SCOPED_TRACE(std::string(name) + (render ? " rendered" : " headless"));
            Outcome run = Drive(std::string("wait 1\nscreenshot ") + name + "\n", render);
            EXPECT_EQ(run.exit, drive::DriveSession::kFailed);
            ASSERT_FALSE(run.lines.empty());
            EXPECT_EQ(run.lines.back()["line"], 2);
            EXPECT_NE(run.lines.back()["error"].get<std::string>().find("plain file name"), std::string::npos)
                << run.last();
        }
    }
    EXPECT_FALSE(std::filesystem::exists("escaped.png"));

    // Without pictures the command is still accepted, so one script runs either way.
    std::filesystem::remove(PathOf("headless"));
    Outcome run = Drive("wait 1\nscreenshot headless\n", false);
    EXPECT_EQ(run.exit, drive::DriveSession::kOk) << run.last();
    EXPECT_FALSE(std::filesystem::exists(PathOf("headless")));
}

// The banner of a record that is not being saved is drawn in its strip over the lobby, and nowhere
// else: the lobby above and the tabs below look as on a record that saves.
TEST_F(ScreenshotTest, TheNotSavingBannerIsDrawnAboveTheTabs) {
    ASSERT_EQ(Drive(kToLobby, false).exit, drive::DriveSession::kOk);
    std::filesystem::remove(PathOf("lobby_saving"));
    std::filesystem::remove(PathOf("lobby_not_saving"));
    ASSERT_EQ(Drive(std::string(kToLobby) + "screenshot lobby_saving\n").exit, drive::DriveSession::kOk);
    {
        test::FaultyDisk disk;
        disk.readOnly = true;
        Outcome run = Drive(std::string(kToLobby) + "screenshot lobby_not_saving\n");
        ASSERT_EQ(run.exit, drive::DriveSession::kOk) << run.last();
    }
    Picture saving(PathOf("lobby_saving"));
    Picture notSaving(PathOf("lobby_not_saving"));
    ASSERT_TRUE(saving.loaded() && notSaving.loaded());
    const int top = PixelOfUi({0.0f, -505.0f + 23.0f}).y;
    const int bottom = PixelOfUi({0.0f, -505.0f - 23.0f}).y;
    EXPECT_GT(notSaving.Differences(saving, top, bottom), (bottom - top) * kWidth / 2);
    EXPECT_EQ(notSaving.Differences(saving, 0, top - 1), 0);
    EXPECT_EQ(notSaving.Differences(saving, bottom + 1, kHeight), 0);
}

// Every screen is pictured in both languages: each shows its texts and its art, and each language's
// texts are its own.
TEST_F(ScreenshotTest, EveryScreenIsPicturedInBothLanguages) {
    const char* screens[] = {"intro",      "lobby_battle", "lobby_shop",  "lobby_penta",
                             "lobby_rune", "lobby_option", "coop_battle", "result"};
    for (const char* language : {"English", "Korean"}) {
        SCOPED_TRACE(language);
        recordName = language;  // each language starts from a fresh record
        const std::string l = std::string(language) + "_";
        Outcome run =
            Drive("wait 9\nscreenshot " + l + "intro\npress g_GameStartButton\nwait 4\nscreenshot " + l +
                      "lobby_battle\npress TabButton_01\nscreenshot " + l +
                      "lobby_shop\npress TabButton_02\nscreenshot " + l +
                      "lobby_penta\npress TabButton_04\nscreenshot " + l +
                      "lobby_rune\npress TabButton_05\nscreenshot " + l +
                      "lobby_option\npress TabButton_03\npress Button_TeamPlay\n" + kSummons + "screenshot " +
                      l + "coop_battle\nwait 600\nscreenshot " + l + "result\n",
                  true, language);
        ASSERT_EQ(run.exit, drive::DriveSession::kOk) << run.last();
    }
    for (const char* screen : screens) {
        SCOPED_TRACE(screen);
        Picture english(PathOf(std::string("English_") + screen));
        Picture korean(PathOf(std::string("Korean_") + screen));
        ASSERT_TRUE(english.loaded() && korean.loaded());
        EXPECT_GT(english.Light(), 200) << "texts in English";
        EXPECT_GT(korean.Light(), 200) << "texts in Korean";
        EXPECT_GT(korean.Differences(english, 0, kHeight), 500)
            << "the Korean texts are not the English ones";
    }
    for (const char* language : {"English_", "Korean_"}) {
        Picture battle(PathOf(std::string(language) + "coop_battle"));
        ASSERT_TRUE(battle.loaded());
        EXPECT_GT(battle.Count(draw::kFloorColor), 500) << language;
        EXPECT_GT(battle.Count(draw::kEnemyColor), 100) << language;
        EXPECT_GT(UnitPixels(battle), 300) << language;
    }
}

// At any window size the whole screen is drawn, at its own shape, between bars; nothing of it is cut
// off, and a bigger window shows the same picture larger.
TEST_F(ScreenshotTest, TheWholeScreenShowsAtEveryWindowSize) {
    struct Size {
        int width, height;
    };
    const Size sizes[] = {{405, 720}, {720, 1280}, {1280, 720}, {390, 844}, {600, 600}, {1000, 1400}};
    for (const Size& size : sizes) {
        const std::string name = "size_" + std::to_string(size.width) + "x" + std::to_string(size.height);
        SCOPED_TRACE(name);
        Outcome run =
            Drive(std::string(kToLobby) + "press Button_TeamPlay\n" + kSummons + "screenshot " + name + "\n",
                  true, "English", size.width, size.height);
        ASSERT_EQ(run.exit, drive::DriveSession::kOk) << run.last();
        Picture picture(PathOf(name));
        ASSERT_TRUE(picture.loaded());
        ASSERT_EQ(picture.width(), size.width);
        ASSERT_EQ(picture.height(), size.height);
        // The drawn screen: every pixel that is not the bars' colour.
        int left = size.width, right = -1, top = size.height, bottom = -1;
        for (int y = 0; y < size.height; ++y)
            for (int x = 0; x < size.width; ++x)
                if (!(picture.At(x, y) == draw::kBarColor)) {
                    left = std::min(left, x), right = std::max(right, x);
                    top = std::min(top, y), bottom = std::max(bottom, y);
                }
        const int w = right - left + 1, h = bottom - top + 1;
        EXPECT_TRUE(w == size.width || h == size.height) << "fills the window one way";
        EXPECT_NEAR(static_cast<double>(w) / h, 720.0 / 1280.0, 0.01) << w << " x " << h;
        EXPECT_NEAR(left, size.width - 1 - right, 1) << "centred";
        EXPECT_NEAR(top, size.height - 1 - bottom, 1);
        // Cells, enemies and units are all there, in proportion to the screen's area.
        const double area = static_cast<double>(w) * h / (405.0 * 720.0);
        EXPECT_GT(picture.Count(draw::kFloorColor), 500 * area);
        EXPECT_GT(UnitPixels(picture), 300 * area);
    }
}

}  // namespace
}  // namespace qm::play
