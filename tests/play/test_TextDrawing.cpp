#include <SDL.h>
#include <SDL_ttf.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "draw/ArtPalette.h"
#include "draw/DrawList.h"
#include "platform/GameObject.h"
#include "platform/Label.h"
#include "play/Renderer.h"
#include "support/EngineFixture.h"
#include "support/Picture.h"

namespace qm::play {
namespace {

using test::Picture;

// Thin letters at positions and sizes that fall between pixels: every renderer must show each one as
// the font draws it. The accelerated renderer once sampled text copied at half pixels and dropped
// the i's ("Spec al reward can still obta nable").
class TextDrawingTest : public test::EngineFixture {
protected:
    struct Line {
        const char* text;
        Vector2 at;   ///< UI units from the screen's centre
        float scale;  ///< the label's own scale
    };

    static constexpr Line kLines[] = {
        {"\xE2\x80\xBB Special reward can still obtainable", {0.3f, 410.0f}, 0.8f},
        {"illicit lilliput iiiiii llllll", {-3.7f, 180.5f}, 0.7f},
        {"Il1| fill till still", {11.1f, -20.25f}, 0.9f},
        {"\xED\x8A\xB9\xEB\xB3\x84 \xEB\xB3\xB4\xEC\x83\x81 iii", {-0.5f, -260.75f}, 1.1f},
    };

    void MakeLabels() {
        GameObject* root = GameObject::Create("UI Root");
        root->layer = Layer::UI;
        for (const Line& line : kLines) {
            GameObject* object = GameObject::Create("Label", root);
            object->layer = Layer::UI;
            object->transform.localPosition = {line.at.x, line.at.y, 0.0f};
            object->transform.localScale = {line.scale, line.scale, line.scale};
            object->AddComponent<Label>()->SetText(line.text);
        }
    }

    // Pixels of a drawn text that are not the font's own white image blended over the screen's colour.
    static int WrongPixels(const Picture& picture, const draw::DrawList& list, const draw::Item& item) {
        const int pixels = static_cast<int>(std::lround(item.radius * list.pixelsPerUnit));
        TTF_Font* font = TTF_OpenFont(Renderer::kFontPath, pixels);
        if (font == nullptr) return -1;
        const std::string text(list.TextOf(item));
        SDL_Surface* made = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255});
        SDL_Surface* glyphs = SDL_ConvertSurfaceFormat(made, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(made);
        TTF_CloseFont(font);
        if (glyphs == nullptr) return -1;
        const int left = static_cast<int>(std::lround(item.x * list.pixelsPerUnit));
        const int top = static_cast<int>(std::lround(item.y * list.pixelsPerUnit));
        const draw::Rgb back = draw::kScreenColor;
        int wrong = 0;
        for (int y = 0; y < glyphs->h; ++y)
            for (int x = 0; x < glyphs->w; ++x) {
                const int alpha = static_cast<const uint8_t*>(glyphs->pixels)[y * glyphs->pitch + x * 4 + 3];
                auto blend = [alpha](int under) { return under + (255 - under) * alpha / 255; };
                const draw::Rgb seen = picture.At(left + x, top + y);
                // Blending rounds by a level or two differently on each renderer; a lost or moved
                // stroke differs by far more.
                if (std::abs(seen.r - blend(back.r)) > 6 || std::abs(seen.g - blend(back.g)) > 6 ||
                    std::abs(seen.b - blend(back.b)) > 6)
                    ++wrong;
            }
        SDL_FreeSurface(glyphs);
        return wrong;
    }
};

TEST_F(TextDrawingTest, EveryRendererDrawsEachLetterAsTheFontMadeIt) {
    MakeLabels();
    std::filesystem::create_directories("renders");
    ASSERT_EQ(TTF_Init(), 0);
    int checked = 0;
    for (const char* driver : {"opengl", "opengles2", "software"}) {
        SCOPED_TRACE(driver);
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, driver);
        Renderer renderer(405, 720);
        SDL_ResetHint(SDL_HINT_RENDER_DRIVER);
        ASSERT_TRUE(renderer.ok()) << renderer.error();
        // A system without that renderer (or a run told to use another) draws with what it has.
        if (renderer.driverName() != driver) continue;
        ++checked;
        renderer.Draw();
        const std::string path = std::string("renders/text_") + driver + ".png";
        ASSERT_TRUE(renderer.SavePng(path)) << renderer.error();
        Picture picture(path);
        ASSERT_TRUE(picture.loaded());
        int texts = 0;
        for (const draw::Item& item : renderer.list().items) {
            if (item.kind != draw::Kind::kText) continue;
            ++texts;
            EXPECT_EQ(WrongPixels(picture, renderer.list(), item), 0) << renderer.list().TextOf(item);
        }
        EXPECT_EQ(texts, static_cast<int>(std::size(kLines)));
    }
    TTF_Quit();
    EXPECT_GE(checked, 1);
}

}  // namespace
}  // namespace qm::play
