// MonkeyScript.cpp — see MonkeyScript.h.
//
// The mix is tuned so that one seed walks all screens many times over half an hour:
// most taps aim at something that reacts (the play button, the map's letters, the
// next-word arrow), the rest exercise what a child does by accident. Every trip to
// the background comes back and every odd view scale is followed by a sane one, so
// the game is never left squashed or paused for good.
#include "tools/monkey/MonkeyScript.h"

#include <algorithm>
#include <array>
#include <cstdio>

#include "tools/monkey/HotSpots.h"
#include "tools/monkey/MonkeyRandom.h"

namespace pellowin::monkey {

namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr double kFirstInputAt = 2.5;   // the splash takes no part
constexpr float kJitter = 15;           // reference units around a hot spot

struct SurfaceSize {
    int width, height;
};

class ScriptWriter {
public:
    ScriptWriter(const MonkeyOptions& options)
        : options_(options), random_(options.seed), surface_{options.surfaceWidth, options.surfaceHeight} {
        sizes_ = {surface_, {96, 72}, {120, 72}, {80, 54}};
    }

    MonkeyScript run() {
        runnerTime_ = kFirstInputAt;
        engineTime_ = kFirstInputAt;
        while (engineTime_ < options_.engineSeconds) {
            step();
            const double gap = random_.chance(0.1) ? random_.between(3, 8) : random_.between(0.15, 1.5);
            wait(gap);
        }
        result_.runnerSeconds = runnerTime_ + 1.0;
        return result_;
    }

private:
    void step() {
        const double u = random_.unit();
        if (u < 0.55) hotTap();
        else if (u < 0.66) tapAnywhere();
        else if (u < 0.76) drag();
        else if (u < 0.84) line("back");
        else if (u < 0.88) quickTaps();
        else if (u < 0.91) pauseAndResume();
        else if (u < 0.95) scale();
        else if (u < 0.97 && options_.recreateSurfaces) recreateSurface();
        else line("share-done");
    }

    void hotTap() {
        const int screen = random_.pick(0, 2);
        ReferenceSpot s = screen == 0 ? pickFrom(spots_.mainScreen())
                        : screen == 1 ? mapSpot()
                                      : playSpot();
        s.x += static_cast<float>(random_.between(-kJitter, kJitter));
        s.y += static_cast<float>(random_.between(-kJitter, kJitter));
        tapAt(s);
    }

    ReferenceSpot pickFrom(const std::vector<ReferenceSpot>& list) {
        return list[static_cast<size_t>(random_.pick(0, static_cast<int>(list.size()) - 1))];
    }

    // The map opens at the bottom; a drag may have carried it anywhere up to the top.
    ReferenceSpot mapSpot() {
        if (random_.chance(0.1)) return pickFrom(spots_.mapFixed());
        const double u = random_.unit();
        const float scroll = u < 0.5 ? 0.0f : u < 0.7 ? -2300.0f : static_cast<float>(random_.between(-2300, 0));
        std::vector<ReferenceSpot> visible;
        for (int letter = 1; letter <= 26; ++letter) {
            ReferenceSpot s = spots_.mapLetter(letter, scroll);
            if (s.y > 20 && s.y < 748) visible.push_back(s);
        }
        return visible.empty() ? pickFrom(spots_.mapFixed()) : pickFrom(visible);
    }

    ReferenceSpot playSpot() {
        const double u = random_.unit();
        if (u < 0.1) return spots_.wordPicture(random_.pick(1, 26), random_.pick(1, 4));
        if (u < 0.2) return spots_.letterCharacter(random_.pick(1, 26));
        return pickFrom(spots_.playArea());
    }

    void tapAnywhere() {
        tapAt({static_cast<float>(random_.between(0, 1024)), static_cast<float>(random_.between(0, 768))});
    }

    void quickTaps() {
        const int count = random_.pick(2, 5);
        for (int i = 0; i < count; ++i) {
            if (random_.chance(0.5)) hotTap();
            else tapAnywhere();
            wait(kFrame * random_.pick(2, 6));
        }
    }

    // Mostly vertical, as a child scrolls the map; sometimes a sideways swipe.
    void drag() {
        const float x0 = static_cast<float>(random_.between(100, 924));
        const float y0 = static_cast<float>(random_.between(80, 688));
        const float dx = random_.chance(0.2) ? static_cast<float>(random_.between(-400, 400)) : 0.0f;
        const float dy = static_cast<float>(random_.between(-700, 700));
        const int moves = random_.pick(4, 20);
        pointer("down", {x0, y0});
        for (int i = 1; i <= moves; ++i) {
            wait(2 * kFrame);
            const float f = static_cast<float>(i) / static_cast<float>(moves);
            pointer("move", {x0 + dx * f, y0 + dy * f});
        }
        wait(kFrame);
        pointer("up", {x0 + dx, y0 + dy});
    }

    void pauseAndResume() {
        line("pause");
        const double away = random_.between(0.2, 4.0);
        runnerTime_ += away;   // engine time stands still meanwhile
        result_.pausedSeconds += away;
        line("resume");
    }

    // The host reports percentages near 100; now and then junk, put right soon after.
    void scale() {
        if (random_.chance(0.85)) {
            line("scale " + std::to_string(random_.pick(80, 99)));
            return;
        }
        static const std::array<const char*, 4> odd = {"abc", "-5", "100", "x9"};
        line(std::string("scale ") + odd[static_cast<size_t>(random_.pick(0, 3))]);
        wait(random_.between(0.3, 2.0));
        line("scale 99");
    }

    void recreateSurface() {
        surface_ = sizes_[static_cast<size_t>(random_.pick(0, static_cast<int>(sizes_.size()) - 1))];
        line("surface " + std::to_string(surface_.width) + " " + std::to_string(surface_.height));
    }

    void tapAt(ReferenceSpot s) { pointer("tap", s); }

    // Reference point → surface pixels, origin top-left, clamped onto the glass.
    void pointer(const char* op, ReferenceSpot s) {
        const double fx = std::clamp(static_cast<double>(s.x) / 1024.0, 0.0, 1.0);
        const double fy = std::clamp(1.0 - static_cast<double>(s.y) / 768.0, 0.0, 1.0);
        char buf[64];
        std::snprintf(buf, sizeof buf, "%s %.1f %.1f", op, fx * (surface_.width - 1), fy * (surface_.height - 1));
        line(buf);
    }

    void line(const std::string& command) {
        char time[32];
        std::snprintf(time, sizeof time, "%.3f ", runnerTime_);
        result_.text += time;
        result_.text += command;
        result_.text += '\n';
        result_.commands += 1;
    }

    void wait(double seconds) {
        runnerTime_ += seconds;
        engineTime_ += seconds;
    }

    MonkeyOptions options_;
    MonkeyRandom random_;
    HotSpots spots_;
    SurfaceSize surface_;
    std::vector<SurfaceSize> sizes_;
    double runnerTime_ = 0;
    double engineTime_ = 0;
    MonkeyScript result_;
};

}  // namespace

MonkeyScript generateMonkeyScript(const MonkeyOptions& options) {
    ScriptWriter writer(options);
    MonkeyScript script = writer.run();
    return script;
}

}  // namespace pellowin::monkey
