#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "draw/ArtPalette.h"
#include "draw/DrawList.h"
#include "draw/SpriteArt.h"
#include "platform/MathTypes.h"

namespace qm {
class Animator;
class EnemyInfo;
class EnemyLook;
}  // namespace qm

namespace qm::draw {

// The battle's figures, drawn in the target's pixels with the sprite art's shapes: the eight unit
// kinds (archer a hooded bowman, wizard a hatted caster with a staff; the element by the crest on the
// hood or the staff's head, as well as by colour), enemies by stage band and the five bosses, and the
// poses their motion asks for. Poses come from game time and from what the battle or the cosmetic
// components already keep: nothing here is stored between frames.
class BattleArt {
public:
    // How a unit stands this frame.
    struct UnitPose {
        float scale = 1.0f;     ///< the summon's pop times the idle breath
        float bob = 0.0f;       ///< up the screen, in the figure's radii
        float draw = 0.0f;      ///< 0 to 1: the bow drawn or the spell gathered before the shot
        float release = -1.0f;  ///< 0 to 1 just after the shot leaves; -1 otherwise
        float merge = -1.0f;    ///< 0 to 1 through a merge's gather and burst; -1 otherwise
        Point aim{1.0f, 0.0f};  ///< the screen direction the unit faces
    };
    // How an enemy looks this frame.
    struct EnemyPose {
        int band = 0;         ///< stage band of an ordinary enemy
        int boss = -1;        ///< 0 to 4 for the five bosses; -1 an ordinary enemy
        float step = 0.0f;    ///< walking phase in steps
        float flash = 0.0f;   ///< 1 just hit, fading to 0 over a few frames
        bool slowed = false;  ///< slowed but not frozen
        bool poisoned = false;
        float time = 0.0f;  ///< game time, for marks that turn
    };

    static constexpr float kFlashSeconds = 3.0f / 45.0f;  ///< a hit shows white for three frames
    static constexpr float kPopSeconds = 0.25f;
    static constexpr float kMergeSeconds = 0.7f;

    explicit BattleArt(SpriteArt& art) : art_(art) {}

    static UnitPose PoseOf(const Animator* animator, bool archer, uint64_t id, Point aim, float now);
    static EnemyPose PoseOf(const EnemyInfo* info, const EnemyLook* look, const std::string& model,
                            float now);
    // The colour an ordinary enemy of the band wears (0 to 4), and a boss's (0 to 4).
    static Rgb BandColor(int band);
    static Rgb BossColor(int boss);

    void Unit(bool archer, int element, int grade, Point at, float r, const UnitPose& pose, float alpha);
    void Enemy(const EnemyPose& pose, Point at, float r, Color tint);
    // A shot flying along dir: an arrow or a ball in the element's colour (-1 none) with its trail
    // (ice shards, poison drops, a fire tail, light sparks); a skill shot is bigger and brighter.
    void Shot(bool arrow, int element, bool skill, Point at, Point dir, float unit, Color color);
    // A hit where it lands, or a skill area over the ground it strikes, through its shown time.
    void Impact(int element, bool area, Point at, float unit, float progress, Color color);
    void Death(bool computerSide, Point at, float unit, float progress);
    // The burst behind a critical hit's number, of about that radius.
    void CriticalBurst(Point at, float radius, float alpha);
    void IceBlock(Point at, float unit, float now);
    void StunStars(Point at, float unit, float now);
    // An element's crest: ice three spikes, poison a drop, fire a flame, light a four-point star.
    void Crest(int element, Point c, float s, float line);

private:
    void Archer(int element, Point c, float r, const UnitPose& pose, Color body, float alpha);
    void Wizard(int element, Point c, float r, const UnitPose& pose, Color body, float alpha);
    void GradeMarks(int element, int grade, Point c, float r, float alpha);
    void MergeBurst(int grade, Point c, float r, float t);
    void Spiked(Point c, float outer, float inner, int tips, Color color);
    void Outlined(const std::vector<Point>& points, Color fill, float line, Color ink);
    void Bow(Point grip, float r, float side, float draw, float alpha);
    void StatusMarks(const EnemyPose& pose, Point at, float r);

    SpriteArt& art_;
};

}  // namespace qm::draw
