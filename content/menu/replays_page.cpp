// The Replays page of Settings: the kept runs (the last two, the best on each map, today's daily
// run), each to watch again or to race against its ghost, and where the device offers it (the
// browser, which keeps them in its own storage) to download, with a button that opens a replay
// file to watch.
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "content/menu/controls_page.h"
#include "content/menu/menu_theme.h"
#include "engine/core/game_object.h"
#include "engine/runtime/engine.h"
#include "engine/system/device_services.h"
#include "engine/ui/widgets.h"
#include "game/replay/ghost_race.h"
#include "game/replay/replay_header.h"
#include "game/replay/replay_shelf.h"
#include "game/replay/run_recorder.h"
#include "game/run/run_seeds.h"

namespace content::menu {

namespace {

// ---- Everything the Replays page sets -----------------------------------------------------------

const std::string kReplaysTitle = "Replays";
// Matches the five entries KeptReplays can offer and the five places in kReplayRowsSide; change
// the three together.
constexpr int kReplayRows = 5;
// A row: what it is over its buttons.
constexpr float kReplayRowTop = 560, kReplayRowStep = 260;
// Only the size is used as it stands: BuildReplaysPanel replaces y for each upright row, and both
// x and y for the screen on its side.
constexpr Place kReplayRow{0, 0, 1000, 250};
constexpr Place kReplayRowLabel{0, 62, 940, 80};
constexpr float kReplayButtonY = -45;
constexpr Place kReplayWatch{-330, kReplayButtonY, 300, 140};
constexpr Place kReplayRace{0, kReplayButtonY, 300, 140};
constexpr Place kReplaySave{330, kReplayButtonY, 300, 140};
constexpr Place kReplayOpen{0, -690, 600, 140};
constexpr Place kReplayNote{0, 690, 1000, 60};
// On its side: three rows on the left, two on the right over Open a file and Close.
constexpr float kReplayRowsSide[kReplayRows][2] = {
    {-kSideColumn, 260}, {-kSideColumn, 0}, {-kSideColumn, -260}, {kSideColumn, 260}, {kSideColumn, 0}};
// Its top is at -170, below the right column's last row, which ends at -125; its foot at -310
// stays above Close, whose top is at -350.
constexpr Place kReplayOpenSide{kSideColumn, -240, 600, 140};
constexpr Place kReplayNoteSide{0, 370, 1000, 60};
const std::string kReplayWatchLabel = "Watch", kReplayRaceLabel = "Race", kReplaySaveLabel = "Download";
const std::string kReplayOpenLabel = "Open a replay file";
const std::string kReplayNothingKept = "No runs kept yet: play one";

// Reads the whole file in binary mode, so no line ending is changed on the way. A file that cannot
// be opened gives an empty string, with no error raised here.
std::string ReadKeptReplay(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Keeps what follows the last slash: "runs/a.txt" gives "a.txt", and a path without a slash comes
// back whole.
std::string ReplayFileName(const std::string& path) {
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// A scene with no name of its own here is shown under its scene name.
std::string ReplayMapName(const std::string& scene) {
    return scene == "SceneTrain" ? "Train" : scene == "SceneRoad" ? "Road" : scene;
}

struct KeptReplay {
    std::string path, label;
};

// What the shelf keeps, in the page's order.
std::vector<KeptReplay> KeptReplays() {
    std::vector<KeptReplay> out;
    const game::ReplayShelf* shelf = game::GhostRace::shelf();
    // Without a shelf the list is empty, and the page then shows the note that nothing is kept.
    if (!shelf) return out;
    auto add = [&](const std::string& path, const std::string& what) {
        // An empty path means there is no such run, so it takes no row and the later entries move
        // up. The size check keeps the list within the rows that exist.
        if (path.empty() || static_cast<int>(out.size()) >= kReplayRows) return;
        const int score = game::ReplayShelf::ScoreOf(path);
        // A score of 1200 gives "Last run: 1200"; a negative one leaves the label without a
        // number.
        out.push_back({path, what + (score >= 0 ? ": " + std::to_string(score) : "")});
    };
    const std::vector<std::string> last = shelf->LastRuns();
    if (!last.empty()) add(last[0], "Last run");
    for (const char* scene : {"SceneRoad", "SceneTrain"})
        add(shelf->Best(scene), "Best on " + ReplayMapName(scene));
    const std::string today = game::RunSeeds::Today();
    add(shelf->DailyBest(today), "Daily run " + today);
    // The older run goes at the end, after the bests, and is looked up only when the shelf
    // returned at least two.
    if (last.size() > 1) add(last[1], "The run before");
    return out;
}

// The reason a replay cannot be watched here, or "".
std::string ReplayCannotPlay(const std::string& text, const std::string& name) {
    game::ReplayHeader header;
    // The header is filled by Parse, so OtherBuild is asked only after Parse has given no reason
    // against the file.
    if (std::string why = game::ReplayHeader::Parse(text, name, header); !why.empty()) return why;
    return header.OtherBuild(name);
}

// The page's rows and note, filled from the shelf each time it opens.
struct ReplayPageRows {
    // Points at objects that belong to the panel; nothing here creates or frees them.
    struct Row {
        eng::GameObject* object = nullptr;
        eng::Text* label = nullptr;
    };
    // Built once with the panel, while kept is replaced on each refresh. Row i shows kept[i], and
    // the buttons pass that same index, so both must stay in the same order.
    std::vector<Row> rows;
    std::vector<KeptReplay> kept;
    eng::Text* note = nullptr;

    // With three runs kept, rows 0 to 2 show and rows 3 and 4 are hidden. Setting the note on each
    // refresh also clears a message left from an earlier press.
    void Refresh() {
        kept = KeptReplays();
        for (std::size_t i = 0; i < rows.size(); ++i) {
            rows[i].object->SetActive(i < kept.size());
            if (i < kept.size()) rows[i].label->text = kept[i].label;
        }
        note->text = kept.empty() ? kReplayNothingKept : "";
    }
    // The file is read at the press, not when the page opened, so it is checked again as it is
    // now. A refusal goes to the note and no watch is asked for.
    void Watch(std::size_t i) {
        if (i >= kept.size()) return;
        const std::string text = ReadKeptReplay(kept[i].path);
        if (std::string why = ReplayCannotPlay(text, ReplayFileName(kept[i].path)); !why.empty()) {
            note->text = why;
            return;
        }
        game::WatchRequest::Ask(text);
    }
    void Race(std::size_t i) {
        if (i >= kept.size()) return;
        // No check beforehand as in Watch: GhostRace::Race gives its own reason, and an empty one
        // leaves the note as it was.
        if (std::string why =
                game::GhostRace::Race(ReadKeptReplay(kept[i].path), ReplayFileName(kept[i].path));
            !why.empty())
            note->text = why;
    }
    void Save(std::size_t i) {
        eng::DeviceServices* device = eng::Engine::Current().deviceServices();
        if (i >= kept.size() || !device) return;
        // Whatever SaveReplay returns replaces the note, an empty string included.
        note->text = device->SaveReplay(ReadKeptReplay(kept[i].path), ReplayFileName(kept[i].path));
    }
    void Open() {
        eng::DeviceServices* device = eng::Engine::Current().deviceServices();
        if (!device) return;
        // The callback gets a copy of the note's pointer, so it does not depend on this struct.
        eng::Text* said = note;
        // Reasons arrive by two ways: PickReplay returns one itself, handled below, while a file
        // that was picked is judged inside the callback. Only a file that passes the check is
        // asked to be watched.
        const std::string why = device->PickReplay([said](const std::string& text, const std::string& name) {
            if (std::string no = ReplayCannotPlay(text, name); !no.empty()) {
                said->text = no;
                eng::Engine::Current().log().Write(eng::LogLevel::Error, "Replay file: " + no,
                                                   eng::Engine::Current().frameCount());
                return;
            }
            game::WatchRequest::Ask(text);
        });
        if (!why.empty()) note->text = why;
    }
};

}  // namespace

// Builds the rows once, empty, and leaves their texts and visibility to Refresh. The page's state
// lives in a shared pointer that each button's binding and the refresh hook copy, so it lasts as
// long as any of them, after this function has returned.
eng::GameObject& BuildReplaysPanel(eng::GameObject& canvas) {
    eng::GameObject& panel = Panel(canvas, "ReplaysPanel", kReplaysTitle);
    auto rows = std::make_shared<ReplayPageRows>();
    eng::DeviceServices* device = eng::Engine::Current().deviceServices();
    // Decides the layout for good when the panel is built: without a device that can share, there
    // is no Download and no button to open a file.
    const bool share = device && device->CanShareReplays();
    rows->note = &MakeText(panel, "Note", kReplayNote, "", kBodySize, kLabelColor);
    PlaceOnSide(rows->note->gameObject(), kReplayNoteSide);
    for (int i = 0; i < kReplayRows; ++i) {
        Place at = kReplayRow;
        // Rows stand at 560, 300, 40, -220 and -480. Each is 250 tall with a step of 260, which
        // leaves a gap of 10.
        at.y = kReplayRowTop - kReplayRowStep * static_cast<float>(i);
        eng::GameObject& row =
            MakeImage(panel, "Replay" + std::to_string(i + 1), at, kRowColor, kCard).gameObject();
        Place side = kReplayRow;
        side.x = kReplayRowsSide[i][0];
        side.y = kReplayRowsSide[i][1];
        PlaceOnSide(row, side);
        eng::Text& label = MakeText(row, "Label", kReplayRowLabel, "", kBodySize, kValueColor);
        // Captured by value, so each button keeps its own row's index after the loop moves on.
        const auto n = static_cast<std::size_t>(i);
        Place watch = kReplayWatch, race = kReplayRace;
        // At 300 wide, centres at -165 and 165 leave 30 between the buttons, the same gap the
        // three-button row has.
        if (!share) {  // two buttons, spread over the row
            watch.x = -165;
            race.x = 165;
        }
        SoundingButton(row, "Watch", watch, kReplayWatchLabel, kButtonSize, kPlayColor)
            .Bind("ReplaysPage.Watch", [rows, n] { rows->Watch(n); });
        SoundingButton(row, "Race", race, kReplayRaceLabel, kButtonSize, kNavColor)
            .Bind("GhostRace.Race", [rows, n] { rows->Race(n); });
        if (share)
            SoundingButton(row, "Download", kReplaySave, kReplaySaveLabel, kButtonSize, kTabColor)
                .Bind("ReplaysPage.Download", [rows, n] { rows->Save(n); });
        // Added in loop order, so this row's position in the list equals the n its buttons
        // captured.
        rows->rows.push_back({&row, &label});
    }
    if (share) {
        eng::Button& open =
            SoundingButton(panel, "OpenReplay", kReplayOpen, kReplayOpenLabel, kButtonSize, kChooserColor);
        open.Bind("ReplaysPage.Open", [rows] { rows->Open(); });
        PlaceOnSide(open.gameObject(), kReplayOpenSide);
    }
    // Read afresh each time the page opens: a run kept since, a new best.
    panel.AddComponent<OptionLabels>().refresh = [rows] { rows->Refresh(); };
    return panel;
}

}  // namespace content::menu
