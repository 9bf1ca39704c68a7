/*
 * Checks the title scene's draw list geometrically: it gathers the boxes of the text items naming
 * the game, then the bounding box of each star, and expects no pair to overlap. Stars carry no
 * label of their own in the list, so they are recognised by shape and colour.
 */
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "draw/FrameBuilder.h"
#include "platform/Engine.h"
#include "progression/UserInfo.h"
#include "support/FixedMeasure.h"
#include "support/IntroFixture.h"

namespace qm::draw {
namespace {

class TitleScreenTest : public test::IntroFixture {};

// The sky's stars never sit over the title, where they read as stray marks in its letters.
TEST_F(TitleScreenTest, NoStarIsDrawnOverTheTitle) {
    // The search below needs the Latin spelling of the name.
    UserInfo::m_szUserLanguage = "English";
    ASSERT_NE(Enter(), nullptr);
    RunUntil(4.0f);  // the title has grown in
    test::FixedMeasure measure;
    FrameBuilder builder;
    const DrawList& list = builder.Build(measure, 1.0f);

    struct Box {
        float left, top, right, bottom;
        bool Overlaps(const Box& o) const {
            // Strict comparisons: boxes that merely share an edge, one ending at x = 100 where the
            // other starts, do not overlap.
            return left < o.right && o.left < right && top < o.bottom && o.top < bottom;
        }
    };
    std::vector<Box> title;
    for (const Item& item : list.items) {
        if (item.kind == Kind::kText &&
            list.text.substr(item.first, item.count).find("Quellmark") != std::string::npos)
            title.push_back({item.x, item.y, item.x + item.w, item.y + item.h});
    }
    // Without a title box the overlap loop would pass having compared nothing.
    ASSERT_FALSE(title.empty()) << "the title is drawn";
    int stars = 0;
    for (const Item& item : list.items) {
        if (item.kind != Kind::kPolygon || item.count != 4) continue;
        const Rgba c = list.vertices[item.first].color;
        if (c.r != 255 || c.g != 255 || c.b < 225 || c.b > 235) continue;  // the stars' pale yellow
        ++stars;
        // Starts inside out, so the first vertex sets all four sides and later ones only widen
        // them.
        Box star{1e9f, 1e9f, -1e9f, -1e9f};
        for (uint32_t v = item.first; v < item.first + item.count; ++v) {
            const Point p = list.vertices[v].at;
            star = {std::min(star.left, p.x), std::min(star.top, p.y), std::max(star.right, p.x),
                    std::max(star.bottom, p.y)};
        }
        for (const Box& text : title)
            EXPECT_FALSE(star.Overlaps(text)) << "a star at " << star.left << ", " << star.top;
    }
    // Fails if the colour filter stops matching, which would otherwise leave the overlap check
    // empty.
    EXPECT_GT(stars, 10) << "the sky still has its stars";
}

}  // namespace
}  // namespace qm::draw
