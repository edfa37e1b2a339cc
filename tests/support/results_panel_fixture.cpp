/*
 * Builds the results panel in a test world from objects made in code, then lets a test show it,
 * move time forward and read back what it made. The constructor puts the preference store and
 * strings in place first, then the settings and managers, and the panel last. The builders set the
 * components' reference fields, and the panel's builder also keeps pointers in the fixture for
 * tests to check. Blocks and lines are found by child order, the top block by its position on
 * screen.
 */
#include "support/results_panel_fixture.h"

#include <algorithm>
#include <memory>

#include "data/global_datas.h"
#include "hud/end_game_panel_ui.h"
#include "hud/player_stat_bloc_item_ui.h"
#include "hud/stat_item_ui.h"
#include "match/game_manager.h"
#include "platform/animator.h"
#include "platform/audio_source.h"
#include "platform/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/layout_group.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "progression/score_manager.h"
#include "progression/story_manager.h"

namespace tf::test {
namespace {

// Each entry lists its texts in English, French, Spanish order, as PackStrings does. WirePanel and
// BuildBlock refer to these keys by text, so a key renamed here must be renamed there.
StringTable ResultsStrings() {
    StringTable table{"results", {}};
    table.entries["EndGameHead"] = {"Well done!", "Bravo !", "¡Bien hecho!"};
    table.entries["WinGame"] = {"wins!", "gagne !", "gana!"};
    table.entries["Player"] = {"Player", "Joueur", "Jugador"};
    table.entries["PlayerName"] = {"P", "J", "J"};
    table.entries["PairFound"] = {"Pairs", "Paires", "Parejas"};
    table.entries["OneShot"] = {"One-shots", "Coups de chance", "De una"};
    table.entries["Time"] = {"Time", "Temps", "Tiempo"};
    table.entries["Seconds"] = {"sec.", "s", "s"};
    return table;
}

StringTable PackStrings() {
    StringTable table{"packs", {}};
    table.entries["Fruits"] = {"Fruits", "Fruits", "Frutas"};
    table.entries["Birds"] = {"Birds", "Oiseaux", "Aves"};
    return table;
}

GameObject& Child(GameObject& parent, const std::string& name) {
    GameObject& child = parent.world().CreateObject(name, &parent);
    child.AddComponent<RectTransform>();
    return child;
}

Text& Label(GameObject& parent, const std::string& name) { return Child(parent, name).AddComponent<Text>(); }

// Skips Child, so no RectTransform is added, yet the object still counts among its parent's
// children. Only the clip's address is kept: the clip must outlive the source.
AudioSource& Source(GameObject& parent, const std::string& name, const AudioClip& clip) {
    AudioSource& source = parent.world().CreateObject(name, &parent).AddComponent<AudioSource>();
    source.clip = &clip;
    return source;
}

StatItemUI& BuildLine(GameObject& object) {
    object.AddComponent<RectTransform>();
    auto& line = object.AddComponent<StatItemUI>();
    line.title = &Label(object, "Title");
    line.value = &Label(object, "Value");
    return line;
}

}  // namespace

ResultsPanelFixture::ResultsPanelFixture() {
    auto fake = std::make_unique<FakePreferenceStore>();
    // The raw pointer is taken before the move, which empties `fake`; from then on the world owns
    // the store.
    store = fake.get();
    world.SetPreferenceStore(std::move(fake));
    AddStrings();
    MakeKeepers();
    MakePanel();
}

void ResultsPanelFixture::AddStrings() {
    world.localization().AddTable(ResultsStrings());
    world.localization().AddTable(PackStrings());
    fruits.localIdentification = {"packs", "Fruits"};
    birds.localIdentification = {"packs", "Birds"};
}

void ResultsPanelFixture::MakeKeepers() {
    GameObject& settings = world.CreateObject("GlobalDatas");
    settings.tag = GlobalDatas::kTag;
    globalDatas = &settings.AddComponent<GlobalDatas>();
    globalDatas->playableCardCollection = {&fruits, &birds};
    // Birds is entry 1 of the playable packs, so code that always took entry 0 would show the
    // other pack's name.
    globalDatas->cardCollection = &birds;
    scoreManager = &world.CreateObject("ScoreManager").AddComponent<ScoreManager>();
    scoreManager->highScoreCollection.resize(2);
    storyManager = &world.CreateObject("StoryManager").AddComponent<StoryManager>();
    // The list holds addresses into the fixture's own array, so a test can still edit `levels[i]`
    // after construction.
    for (const LevelData& level : levels) storyManager->levelList.push_back(&level);
    // Only the controller's fields are read here: it stays hidden so none of its hooks run.
    GameObject& controller = world.CreateObject("GameManager");
    controller.SetActive(false);
    gameManager = &controller.AddComponent<GameManager>();
}

// gamePanel and quitButton must exist before the prefab is set up, because WirePanel puts both
// pointers into transformsToHide. The lambda captures the fixture because WirePanel also stores
// what it builds in the fixture's members.
void ResultsPanelFixture::MakePanel() {
    gamePanel = &Child(scene.canvasObject(), "GamePanel");
    quitButton = &Child(*gamePanel, "QuitButton");
    Prefab<EndGamePanelUI> prefab("EndGamePanel", [this](GameObject& object) -> EndGamePanelUI& {
        object.AddComponent<RectTransform>();
        auto& ui = object.AddComponent<EndGamePanelUI>();
        WirePanel(ui, object);
        return ui;
    });
    panel = world.Instantiate(prefab, &scene.canvasObject());
    panel->gameObject().SetActive(false);
}

void ResultsPanelFixture::WirePanel(EndGamePanelUI& ui, GameObject& object) {
    headBG = &Child(object, "HeadBG");
    headBG->AddComponent<Image>();
    ui.headBG = headBG;
    ui.headText = headText = &Label(object, "HeadText");
    GameObject& container = Child(object, "Root");
    // Blocks are made 300 high, so three of them take 900, the container's full height, before any
    // spacing.
    container.GetComponent<RectTransform>()->SetSizeDelta({500.0f, 900.0f});
    ui.root = root = &container.AddComponent<VerticalLayoutGroup>();
    ui.storyStars = storyStars = &Child(object, "StoryStars");
    for (int i = 0; i < 3; ++i) {
        GameObject& star = Child(*storyStars, "Star");
        Child(star, "Full");
        Child(star, "Empty");
    }
    ui.ReplayButton = replayButton = &Child(object, "ReplayButton").AddComponent<Button>();
    ui.NextStoryLevelButton = nextButton = &Child(object, "NextStoryLevelButton").AddComponent<Button>();
    ui.audioSource = jingle = &Source(object, "Jingle", jingleClip);
    ui.localEndGameHead = {"results", "EndGameHead"};
    ui.localWinGame = {"results", "WinGame"};
    ui.localPlayer = {"results", "Player"};
    ui.localPlayerName = {"results", "PlayerName"};
    ui.pColor = {Color{1.0f, 0.2f, 0.2f, 1.0f}, Color{0.2f, 0.4f, 1.0f, 1.0f}};
    ui.transformsToHide = {gamePanel, quitButton};
    ui.playerStatBlocPrefab = Prefab<PlayerStatBlocItemUI>(
        "PlayerStatBloc", [this](GameObject& block) -> PlayerStatBlocItemUI& { return BuildBlock(block); });
}

// The first four children stand above the lines; the labels, badge and sounds below them.
PlayerStatBlocItemUI& ResultsPanelFixture::BuildBlock(GameObject& object) {
    object.AddComponent<RectTransform>().SetSizeDelta({500.0f, 300.0f});
    auto& block = object.AddComponent<PlayerStatBlocItemUI>();
    // Creation order fixes the child indices: Head 0, Rank 1, CollecInfo 2, HighScoreInfo 3,
    // labels and badge 4 to 7, sounds 8 to 10. The marks and CollecName sit one level deeper and
    // take no index here. The lines belong at index 4, so adding or moving a child above them
    // shifts that place.
    block.head = &Child(object, "Head");
    block.rank = &Child(object, "Rank");
    Child(*block.rank, "WinnerMark");
    Child(*block.rank, "OtherMark");
    block.collecInfo = &Child(object, "CollecInfo");
    block.collecName = &Label(*block.collecInfo, "CollecName");
    block.highScoreInfo = &Child(object, "HighScoreInfo");
    BuildBlockLabels(block, object);
    BuildBlockSounds(block, object);
    block.statItemPrefab = Prefab<StatItemUI>("StatItem", BuildLine);
    block.localPairFound = {"results", "PairFound"};
    block.localOneShot = {"results", "OneShot"};
    block.localTime = {"results", "Time"};
    block.localTimeUnit = {"results", "Seconds"};
    // The flag is read when this builder runs, so a test has to set it before a block is built.
    // The extra line is created last and becomes child 11, behind the sounds.
    if (leaveLineOnTemplate) BuildLine(world.CreateObject("LeftoverLine", &object));
    return block;
}

void ResultsPanelFixture::BuildBlockLabels(PlayerStatBlocItemUI& block, GameObject& object) {
    block.playerName = {&Label(object, "PlayerName")};
    block.playerScore = {&Label(object, "PlayerScore")};
    block.newHighScore = &Child(object, "NewHighScore");
    block.newHighScore->SetActive(false);
    block.highScore = &Label(object, "HighScore");
    // The animator sits on the label's own object. HighScoreEffect names Idle as the state to
    // follow it, so renaming Idle means changing both calls below.
    block.highScoreAnim = &block.highScore->gameObject().AddComponent<Animator>();
    block.highScoreAnim->AddState("Idle", AnimationClip(1.0f, true));
    block.highScoreAnim->AddState("HighScoreEffect", AnimationClip(0.5f, false), 1.0f, "Idle");
}

void ResultsPanelFixture::BuildBlockSounds(PlayerStatBlocItemUI& block, GameObject& object) {
    block.audioSourceSE = &Source(object, "SE", lineClip);
    block.audioSourceSELoop = &Source(object, "SELoop", loopClip);
    block.audioSourceSEEnd = &Source(object, "SEEnd", endClip);
}

// Activates the panel before filling it, since MakePanel left it hidden. No frame is stepped here,
// so whatever the panel does over time waits for the next StepTo.
void ResultsPanelFixture::ShowResults(const std::vector<PlayerStats>& stats, const Board& board) {
    panel->gameObject().SetActive(true);
    panel->Inflate(stats, board);
}

void ResultsPanelFixture::SetPlayers(int playerNumber) { globalDatas->playerNumber = playerNumber; }

void ResultsPanelFixture::StepTo(float seconds) {
    const int target = static_cast<int>(seconds / kFrame + 0.5f);
    for (; frames_ < target; ++frames_) world.Step(kFrame);
}

std::vector<PlayerStatBlocItemUI*> ResultsPanelFixture::Blocks() const {
    std::vector<PlayerStatBlocItemUI*> blocks;
    for (const auto& child : root->gameObject().children()) {
        if (auto* block = child->GetComponent<PlayerStatBlocItemUI>()) blocks.push_back(block);
    }
    return blocks;
}

PlayerStatBlocItemUI* ResultsPanelFixture::TopBlock() const {
    // The layout has to be brought up to date first, or WorldRect could give positions from before
    // the blocks were added or moved.
    scene.canvas->UpdateLayout();
    const std::vector<PlayerStatBlocItemUI*> blocks = Blocks();
    // For an empty list max_element returns the end iterator, which must not be dereferenced. On
    // equal tops the earliest block wins.
    if (blocks.empty()) return nullptr;
    return *std::max_element(blocks.begin(), blocks.end(), [](auto* a, auto* b) {
        return a->gameObject().template GetComponent<RectTransform>()->WorldRect().yMax() <
               b->gameObject().template GetComponent<RectTransform>()->WorldRect().yMax();
    });
}

// Searches direct children only, so a line left on the template is listed too while it is still a
// child.
std::vector<StatItemUI*> ResultsPanelFixture::Lines(const PlayerStatBlocItemUI& block) {
    std::vector<StatItemUI*> lines;
    for (const auto& child : block.gameObject().children()) {
        if (auto* line = child->GetComponent<StatItemUI>()) lines.push_back(line);
    }
    return lines;
}

std::vector<std::string> ResultsPanelFixture::ChildNames(const PlayerStatBlocItemUI& block) {
    std::vector<std::string> names;
    for (const auto& child : block.gameObject().children()) names.push_back(child->name);
    return names;
}

PlayerStats ResultsPanelFixture::Stats(int score, int turnWin, int oneShotCount, float time) {
    PlayerStats stats;
    stats.score = score;
    stats.turnWin = turnWin;
    stats.oneShotCount = oneShotCount;
    stats.time = time;
    return stats;
}

}  // namespace tf::test
