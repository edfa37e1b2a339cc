/*
 * Checks the computer opponent from its memory to its finished turns, by stepping a small world
 * through exact frame times. Cards reach the brain's memory through GiveCardInformation or the
 * timed memorising of a reveal; PlayTurn then chooses two cards, and a routine hands them to the
 * match controller after a pause each. Most tests lay out a board by hand in VersusScene and start
 * the brain directly, while the last group lets the controller deal the match. Where chance is
 * involved, a test either fixes c and the ranges, runs many seeds, or replays the draws on a copy
 * of the world's generator.
 */
#include "match/ai_brain.h"

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "data/global_datas.h"
#include "match/card_object.h"
#include "match/game_manager.h"
#include "platform/random.h"
#include "platform/world.h"

namespace tf {
namespace {

// A versus match against the computer reduced to what the computer touches: the match
// controller, the settings, the veil and a board the test lays out itself. It is the
// computer's turn (player index 1); with c = 0 it always plays a pair it knows, and every
// pause lasts 0.5 s, four frames of 0.125 s.
class VersusScene {
public:
    // Sets by hand what a started match would have set, so a test can lay out cards and call
    // PlayTurn at once. Equal ends in both ranges take the chance out of the pauses; a test that
    // calls InitializeAI loses that, since it draws new ranges. The closing zero-length step runs
    // Start, which empties the brain's memory, so cards must be given to the brain after
    // construction.
    explicit VersusScene(std::uint64_t seed = 7) : world(seed) {
        MakePack();
        GameObject& settings = world.CreateObject("GlobalDatas");
        settings.tag = GlobalDatas::kTag;
        globalDatas = &settings.AddComponent<GlobalDatas>();
        globalDatas->playerNumber = 2;
        gameManager = &world.CreateObject("GameManager").AddComponent<GameManager>();
        veil = &world.CreateObject("VersusVoile");
        brain = &world.CreateObject("AIBrain").AddComponent<AIBrain>();
        brain->versusVoile = veil;
        brain->thinkingRange = {0.5f, 0.5f};
        brain->memorizeRange = {0.5f, 0.5f};
        SetC(0.0f);
        gameManager->aiBrain = brain;
        gameManager->isVersusIA = true;
        gameManager->playerTurn = 1;
        gameManager->playersStats = {PlayerStats("Player 1"), PlayerStats("Player 2")};
        board = &world.CreateObject("CardBoard");
        world.Step(0.0f);  // the Start hooks
    }

    // The pack outlives the cards dealt from it.
    CardData cardDatas[2];
    CardCollection pack;
    // Declared after the pack and so destroyed before it. The pointers below refer to objects
    // created in this world.
    World world;
    GlobalDatas* globalDatas = nullptr;
    GameManager* gameManager = nullptr;
    GameObject* veil = nullptr;
    AIBrain* brain = nullptr;
    GameObject* board = nullptr;

    // A match against the computer dealt by the controller itself: two pairs of a two-card pack.
    void StartMatch(DisplayCard displayMode, float displayTime) {
        // The controller reads these settings when it deals, so they are filled in before
        // StartCustomisableGame.
        globalDatas->cardCollection = &pack;
        globalDatas->difficulty = VeryEasy;
        globalDatas->displayCardMode = displayMode;
        globalDatas->displayTimeAtBegin = displayTime;
        // A dealt card needs no more than its CardObject here, so the prefab builds a bare object
        // with that one component.
        gameManager->cardObjectPrefab = Prefab<CardObject>(
            "Card", [](GameObject& root) -> CardObject& { return root.AddComponent<CardObject>(); });
        gameManager->SetVersusGameType();
        gameManager->SetIsVersusIA(true);
        gameManager->StartCustomisableGame();
    }

    // A flat curve gives the same c at whatever stupidity level the brain has, so a test can set c
    // without caring about the level.
    void SetC(float c) { brain->stupidityCurve = AnimationCurve::Constant(0.0f, 1.0f, c); }

    // Cards on the board, in layout order, named by identification plus a suffix ("a1", "a2").
    std::vector<CardObject*> LayOut(std::initializer_list<const char*> names) {
        std::vector<CardObject*> cards;
        for (const char* name : names) {
            GameObject& object = world.CreateObject(name, board);
            auto& card = object.AddComponent<CardObject>();
            // Cards pair by identification: "a1" and "a2" both become "a" and match, while the
            // digit only tells the two objects apart.
            card.identification = std::string(name).substr(0, 1);
            // No deal takes place in this scene, so the card is entered in the controller's list
            // here; the brain's blind draws come from that list.
            gameManager->cardObjectsInBoard.emplace_back(&card);
            cards.push_back(&card);
        }
        return cards;
    }

    // The order of the list is the order in which the cards count as seen, which decides the pair
    // that is played. Null entries are passed on as they are.
    void Remember(std::initializer_list<CardObject*> cards) {
        for (CardObject* card : cards) brain->GiveCardInformation(card);
    }

    // The default step of 0.125 s is exact in binary, so four frames add up to precisely 0.5 s and
    // the frame on which a pause ends is certain.
    void Frames(int count, float dt = 0.125f) {
        for (int i = 0; i < count; ++i) world.Step(dt);
    }

    // Looks for the very object, not for its identification, so the two cards of a pair are told
    // apart.
    bool OnBoard(const CardObject* card) const {
        const auto& cards = gameManager->cardObjectsInBoard;
        return std::find(cards.begin(), cards.end(), card) != cards.end();
    }

    // The pack keeps pointers into cardDatas, so a scene must stay where it was built. Two
    // different cards are enough for the two pairs StartMatch deals.
    void MakePack() {
        for (int i = 0; i < 2; ++i) {
            cardDatas[i].identification = "card" + std::to_string(i);
            cardDatas[i].assetName = "card_" + std::to_string(i);
            pack.cardDatas.push_back(&cardDatas[i]);
        }
    }

    // Turns the brain's handles into plain pointers in the same order, so one comparison checks
    // content, order and repeats together.
    std::vector<CardObject*> Known() const {
        std::vector<CardObject*> known;
        for (const auto& card : brain->knownedCards) known.push_back(card.Get());
        return known;
    }
};

// --- Start, memory and personality ---------------------------------------------------------

TEST(AIBrainStart, FindsItsCollaboratorsHidesTheVeilAndForgets) {
    // Built without VersusScene, whose constructor has already run Start and wired the veil. The
    // settings object carries no tag here, and the brain must still find it.
    World world;
    auto& globalDatas = world.CreateObject("GlobalDatas").AddComponent<GlobalDatas>();
    auto& gameManager = world.CreateObject("GameManager").AddComponent<GameManager>();
    GameObject& veil = world.CreateObject("VersusVoile");
    auto& brain = world.CreateObject("AIBrain").AddComponent<AIBrain>();
    brain.versusVoile = &veil;
    auto& stray = world.CreateObject("Card").AddComponent<CardObject>();
    // Learnt before Start runs, so the empty memory at the end shows that Start clears it.
    brain.GiveCardInformation(&stray);
    world.Step(0.0f);
    EXPECT_EQ(brain.gameManager, &gameManager);
    EXPECT_EQ(brain.globalDatas, &globalDatas);
    EXPECT_FALSE(veil.activeSelf());
    EXPECT_TRUE(brain.knownedCards.empty());
}

TEST(AIBrainMemory, RemembersEachCardOnceInTheOrderSeenAndForgetsOnRequest) {
    VersusScene scene;
    auto cards = scene.LayOut({"a1", "b1", "a2"});
    // Gives b1, a1, b1, null, a2, a1. The repeats and the null are dropped, and a repeat does not
    // move its card to the end, which leaves b1, a1, a2.
    scene.Remember({cards[1], cards[0], cards[1], nullptr, cards[2], cards[0]});
    EXPECT_EQ(scene.Known(), (std::vector<CardObject*>{cards[1], cards[0], cards[2]}));

    scene.brain->PopCardInformation(cards[0]);
    EXPECT_EQ(scene.Known(), (std::vector<CardObject*>{cards[1], cards[2]}));
    // a1 is already forgotten, so this second request must do nothing, just like the null after
    // it.
    scene.brain->PopCardInformation(cards[0]);
    scene.brain->PopCardInformation(nullptr);
    EXPECT_EQ(scene.Known(), (std::vector<CardObject*>{cards[1], cards[2]})) << "unknown cards change nothing";
}

// The level is stored as a float with a fraction but read through StupidityLevel() as a whole
// number, 0 or 1.
struct LevelCase {
    float stored;
    int read;
};

class StupidityLevelTest : public ::testing::TestWithParam<LevelCase> {};

TEST_P(StupidityLevelTest, ReadsTheLevelClampedAndTruncated) {
    World world;
    auto& brain = world.CreateObject("AIBrain").AddComponent<AIBrain>();
    brain.stupidityLevel = GetParam().stored;
    EXPECT_EQ(brain.StupidityLevel(), GetParam().read);
}

// 0.999 reads as 0 because the fraction is cut off, where rounding would give 1. -0.5 and 7.5 lie
// outside the range and are clamped to 0 and 1.
INSTANTIATE_TEST_SUITE_P(Levels, StupidityLevelTest,
                         ::testing::Values(LevelCase{-0.5f, 0}, LevelCase{0.3f, 0}, LevelCase{0.999f, 0},
                                           LevelCase{1.0f, 1}, LevelCase{7.5f, 1}));

TEST(AIBrainStupidityLevel, WritingStoresTheWholeNumber) {
    World world;
    auto& brain = world.CreateObject("AIBrain").AddComponent<AIBrain>();
    brain.SetStupidityLevel(1);
    EXPECT_EQ(brain.stupidityLevel, 1.0f);
    brain.SetStupidityLevel(0);
    EXPECT_EQ(brain.stupidityLevel, 0.0f);
}

// The reader is a plain function pointer, so the lambdas given for it cannot capture anything.
struct PersonalityCase {
    const char* name;
    float low;
    float high;
    float (*read)(const AIBrain&);
};

class PersonalityTest : public ::testing::TestWithParam<PersonalityCase> {};

// Over many matches each value covers its whole range and never leaves it.
TEST_P(PersonalityTest, EachValueSpansItsRange) {
    const PersonalityCase c = GetParam();
    // Both extremes start at the opposite end of the range, so the first value drawn replaces
    // them.
    float lowest = c.high;
    float highest = c.low;
    for (std::uint64_t seed = 0; seed < 400; ++seed) {
        World world(seed);
        auto& brain = world.CreateObject("AIBrain").AddComponent<AIBrain>();
        brain.InitializeAI();
        const float value = c.read(brain);
        ASSERT_GE(value, c.low) << "seed " << seed;
        ASSERT_LE(value, c.high) << "seed " << seed;
        lowest = std::min(lowest, value);
        highest = std::max(highest, value);
    }
    // The extremes must come within 3% of each end. For a range of 0.3 to 1.0 the margin is 0.021,
    // so some seed has to give less than 0.321 and another more than 0.979. The seeds are fixed,
    // so the outcome is the same on every run with the same generator.
    const float margin = 0.03f * (c.high - c.low);
    EXPECT_LT(lowest, c.low + margin);
    EXPECT_GT(highest, c.high - margin);
}

// The ranges of each minimum and its maximum meet at one value, 0.2 for thinking and 0.3 for
// memorising, so a drawn minimum cannot exceed the drawn maximum.
INSTANTIATE_TEST_SUITE_P(
    Values, PersonalityTest,
    ::testing::Values(
        PersonalityCase{"stupidityLevel", 0.3f, 1.0f, [](const AIBrain& b) { return b.stupidityLevel; }},
        PersonalityCase{"thinkingMin", 0.1f, 0.2f, [](const AIBrain& b) { return b.thinkingRange.x; }},
        PersonalityCase{"thinkingMax", 0.2f, 0.5f, [](const AIBrain& b) { return b.thinkingRange.y; }},
        PersonalityCase{"memorizeMin", 0.2f, 0.3f, [](const AIBrain& b) { return b.memorizeRange.x; }},
        PersonalityCase{"memorizeMax", 0.3f, 0.6f, [](const AIBrain& b) { return b.memorizeRange.y; }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AIBrainPersonality, IsDrawnInItsOrderAndStartsWithAnEmptyMemory) {
    VersusScene scene(1234);
    auto cards = scene.LayOut({"a1", "a2"});
    scene.Remember({cards[0], cards[1]});
    scene.brain->pickToFirst = cards[0];
    scene.brain->pickToSecond = cards[1];
    // A copy of the generator, taken just before InitializeAI, yields the same numbers as the
    // brain's own draws. One draw more, one less or two swapped would shift the values after it
    // and fail the exact comparisons below.
    Random mirror = scene.world.random();
    scene.brain->InitializeAI();
    EXPECT_EQ(scene.brain->stupidityLevel, mirror.Range(0.3f, 1.0f));
    EXPECT_EQ(scene.brain->thinkingRange.x, mirror.Range(0.1f, 0.2f));
    EXPECT_EQ(scene.brain->thinkingRange.y, mirror.Range(0.2f, 0.5f));
    EXPECT_EQ(scene.brain->memorizeRange.x, mirror.Range(0.2f, 0.3f));
    EXPECT_EQ(scene.brain->memorizeRange.y, mirror.Range(0.3f, 0.6f));
    // The cards and picks set above belong to the previous match and must not survive into the new
    // personality.
    EXPECT_TRUE(scene.brain->knownedCards.empty());
    EXPECT_FALSE(scene.brain->pickToFirst);
    EXPECT_FALSE(scene.brain->pickToSecond);
}

// --- How well it remembers ----------------------------------------------------------------

// The memory step of the match sets the range its level is drawn from; fair is the range above.
TEST(AIBrainMemorySteps, EachStepDrawsItsLevelOverItsWholeRange) {
    for (const ComputerMemory step : {ComputerMemory::Gentle, ComputerMemory::Fair, ComputerMemory::Sharp}) {
        const ComputerTemper temper = TemperFor(step);
        float lowest = temper.highestLevel, highest = temper.lowestLevel;
        for (std::uint64_t seed = 0; seed < 400; ++seed) {
            World world(seed);
            auto& brain = world.CreateObject("AIBrain").AddComponent<AIBrain>();
            // The step has to be set before InitializeAI, which reads it to choose the range of
            // the level.
            brain.memory = step;
            brain.InitializeAI();
            ASSERT_GE(brain.stupidityLevel, temper.lowestLevel) << static_cast<int>(step) << " seed " << seed;
            ASSERT_LE(brain.stupidityLevel, temper.highestLevel) << static_cast<int>(step) << " seed " << seed;
            lowest = std::min(lowest, brain.stupidityLevel);
            highest = std::max(highest, brain.stupidityLevel);
        }
        const float margin = 0.03f * (temper.highestLevel - temper.lowestLevel);
        EXPECT_LT(lowest, temper.lowestLevel + margin) << static_cast<int>(step);
        EXPECT_GT(highest, temper.highestLevel - margin) << static_cast<int>(step);
    }
}

// Gentle holds the cards of the last two moves only, the oldest forgotten first, so a pair whose
// first card was seen long ago is not played; fair and sharp remember every card.
TEST(AIBrainMemorySteps, GentleForgetsTheOldestCardsFairAndSharpKeepThemAll) {
    for (const ComputerMemory step : {ComputerMemory::Gentle, ComputerMemory::Fair, ComputerMemory::Sharp}) {
        VersusScene scene;
        // Setting the step is enough for the memory limit to apply to the cards given next;
        // InitializeAI is not called, so the fixed pauses and c stay as they are.
        scene.brain->memory = step;
        auto cards = scene.LayOut({"a1", "b1", "c1", "d1", "e1", "a2", "b2", "c2", "d2", "e2"});
        // Six cards go in: a1, b1, c1, d1, e1, a2. Gentle keeps the last four, c1 to a2, so a2 is
        // still known but its partner a1 is not, and there is no complete pair left to play.
        scene.Remember({cards[0], cards[1], cards[2], cards[3], cards[4], cards[5]});
        const bool gentle = step == ComputerMemory::Gentle;
        const std::vector<CardObject*> all{cards[0], cards[1], cards[2], cards[3], cards[4], cards[5]};
        const std::vector<CardObject*> lastFour{cards[2], cards[3], cards[4], cards[5]};
        EXPECT_EQ(scene.Known(), gentle ? lastFour : all) << static_cast<int>(step);
        scene.brain->PlayTurn();
        // The order matters: a1 was seen before a2, so a known pair is played as a1 and then a2.
        const bool playedA = scene.brain->pickToFirst.Get() == cards[0] && scene.brain->pickToSecond.Get() == cards[5];
        EXPECT_EQ(playedA, !gentle) << static_cast<int>(step) << ": with c = 0 a pair it still knows is always played";
    }
}

// With the shipped curve, the sharper the step the more often a known pair is played and the
// more of the board it learns in the versus match's reveal of 3 s.
TEST(AIBrainMemorySteps, ASharperStepPlaysMoreKnownPairsAndLearnsMoreOfTheReveal) {
    // Sums over all seeds of one step: the turns that played the known pair, and the cards learnt
    // during the reveals.
    struct Tally {
        int pairsPlayed = 0;
        std::size_t learnt = 0;
    };
    const auto tally = [](ComputerMemory step) {
        Tally t;
        for (std::uint64_t seed = 0; seed < 300; ++seed) {
            VersusScene scene(seed);
            // The curve rises from c = 0 at level 0 to c = 0.5 at level 1. A level of 0.3 gives c
            // = 0.15, so r is drawn in [0, 0.65] and stays within 0.5 about 77 times in 100; a
            // level of 1 brings that down to one in two.
            scene.brain->stupidityCurve = AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 0.5f);
            scene.brain->memory = step;
            // Comes after the step is set and before any card is learnt, since it draws from the
            // step's range and empties the memory.
            scene.brain->InitializeAI();
            auto cards = scene.LayOut({"a1", "b1", "c1", "d1", "e1", "a2", "b2", "c2", "d2", "e2"});
            scene.brain->StartMemorizeBoard();
            scene.Frames(24);  // 3 s
            scene.brain->StopMemorizeBoard();
            t.learnt += scene.Known().size();
            // What the reveal taught is counted and then dropped. Otherwise an earlier seen pair
            // could be played in place of a1 and a2, and the count would mix two effects.
            scene.brain->knownedCards.clear();
            scene.Remember({cards[0], cards[5]});
            scene.brain->PlayTurn();
            t.pairsPlayed += scene.brain->pickToFirst.Get() == cards[0] && scene.brain->pickToSecond.Get() == cards[5];
        }
        return t;
    };
    // All three steps run over the same seeds and boards, so a difference between the tallies
    // comes from the step.
    const Tally gentle = tally(ComputerMemory::Gentle), fair = tally(ComputerMemory::Fair), sharp = tally(ComputerMemory::Sharp);
    EXPECT_LT(gentle.pairsPlayed, fair.pairsPlayed);
    EXPECT_LT(fair.pairsPlayed, sharp.pairsPlayed);
    EXPECT_GT(sharp.pairsPlayed, 300 * 3 / 4) << "sharp plays a pair it knows at least three times in four";
    EXPECT_LT(gentle.pairsPlayed, 300 * 2 / 3) << "gentle lets a known pair go at least one time in three";
    EXPECT_LT(gentle.learnt, fair.learnt);
    EXPECT_LT(fair.learnt, sharp.learnt);
    // Four cards is the most gentle can hold, so its total cannot pass four for each of the 300
    // reveals.
    EXPECT_LE(gentle.learnt, 300u * 4u);
}

// --- Choosing the two cards ----------------------------------------------------------------

TEST(AIBrainChoice, WithNoStupidityAKnownPairIsAlwaysPlayed) {
    // With c = 0 the draw r lies in [0, 0.5] and cannot pass the 0.5 limit, so the outcome must be
    // the same for every seed.
    for (std::uint64_t seed = 0; seed < 100; ++seed) {
        VersusScene scene(seed);
        scene.SetC(0.0f);
        auto cards = scene.LayOut({"a1", "b1", "c1", "a2", "c2", "b2"});
        scene.Remember({cards[1], cards[3], cards[0]});  // b1, a2, a1: only a is complete
        scene.brain->PlayTurn();
        ASSERT_EQ(scene.brain->pickToFirst.Get(), cards[3]) << "seed " << seed;
        ASSERT_EQ(scene.brain->pickToSecond.Get(), cards[0]) << "seed " << seed;
    }
}

// The two picks are given as indexes into the same board as the memory, in the order they must be
// played.
struct PairOrderCase {
    const char* name;
    std::vector<int> memory;  // indexes into the board a1 a2 b1 b2 c1 c2
    int first;
    int second;
};

class KnownPairOrderTest : public ::testing::TestWithParam<PairOrderCase> {};

// Memory is searched from the oldest card: the first one whose partner is also known is played
// first, and the partner second. When the pair became complete does not count.
TEST_P(KnownPairOrderTest, PairOfTheEarliestSeenCardWins) {
    const PairOrderCase c = GetParam();
    VersusScene scene;
    scene.SetC(0.0f);
    auto cards = scene.LayOut({"a1", "a2", "b1", "b2", "c1", "c2"});
    for (int index : c.memory) scene.brain->GiveCardInformation(cards[index]);
    scene.brain->PlayTurn();
    EXPECT_EQ(scene.brain->pickToFirst.Get(), cards[c.first]);
    EXPECT_EQ(scene.brain->pickToSecond.Get(), cards[c.second]);
}

// In the first case the memory is b1, a1, a2, b2: the a pair was complete earlier, yet b1 was seen
// first, so b1 and b2 are played. In the last it is c1, b1, a2, b2: c1 has no known partner and is
// passed over, which leaves b1 and b2.
INSTANTIATE_TEST_SUITE_P(
    Memories, KnownPairOrderTest,
    ::testing::Values(PairOrderCase{"FirstSeenThenItsPartner", {2, 0, 1, 3}, 2, 3},
                      PairOrderCase{"EarliestCardNotEarliestCompletedPair", {4, 0, 1, 5}, 4, 5},
                      PairOrderCase{"PartnerSeenFirstPlaysFirst", {1, 2, 3, 0}, 1, 0},
                      PairOrderCase{"LoneCardsAreSkipped", {4, 2, 1, 3}, 2, 3}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AIBrainChoice, WithAnEmptyMemoryTwoDifferentBoardCardsAreChosen) {
    std::set<std::pair<long, long>> seen;
    for (std::uint64_t seed = 0; seed < 200; ++seed) {
        VersusScene scene(seed);
        auto cards = scene.LayOut({"a1", "a2", "b1", "b2"});
        scene.brain->PlayTurn();
        CardObject* first = scene.brain->pickToFirst.Get();
        CardObject* second = scene.brain->pickToSecond.Get();
        ASSERT_NE(first, nullptr);
        ASSERT_NE(second, nullptr);
        ASSERT_NE(first, second) << "seed " << seed;
        ASSERT_TRUE(scene.OnBoard(first) && scene.OnBoard(second));
        // Pointers differ from one scene to the next, so cards are recorded by their place in the
        // layout. Four cards give 4 x 3 = 12 ordered pairs.
        const auto index = [&](CardObject* card) { return std::find(cards.begin(), cards.end(), card) - cards.begin(); };
        seen.emplace(index(first), index(second));
    }
    EXPECT_EQ(seen.size(), 12u) << "every ordered pair of the four cards comes up";
}

// r is drawn in [0, c + 0.5]; the pair is played when r <= 0.5, otherwise two blind draws follow.
TEST(AIBrainChoice, DrawsInTheirOrderAndIgnoresMemoryWhenTheDrawSaysSo) {
    int played = 0;
    constexpr int kSeeds = 300;
    for (std::uint64_t seed = 0; seed < kSeeds; ++seed) {
        VersusScene scene(seed);
        scene.SetC(1.0f);
        auto cards = scene.LayOut({"a1", "b1", "c1", "d1", "a2", "b2", "c2", "d2"});
        scene.Remember({cards[0], cards[4]});
        // Copied after the board and memory are ready and right before PlayTurn, so the next
        // number it gives is the brain's r.
        Random mirror = scene.world.random();
        scene.brain->PlayTurn();
        CardObject* expectedFirst = cards[0];
        CardObject* expectedSecond = cards[4];
        if (mirror.Range(0.0f, 1.5f) <= 0.5f) {
            ++played;
        } else {
            // The blind draws ignore memory and take from the board in layout order. The first
            // card is removed before the second draw, so with eight cards the draws are among 8
            // and then 7, and the same card cannot come up twice.
            std::vector<CardObject*> rest = cards;
            const int i = mirror.Range(0, static_cast<int>(rest.size()));
            expectedFirst = rest[i];
            rest.erase(rest.begin() + i);
            expectedSecond = rest[mirror.Range(0, static_cast<int>(rest.size()))];
        }
        ASSERT_EQ(scene.brain->pickToFirst.Get(), expectedFirst) << "seed " << seed;
        ASSERT_EQ(scene.brain->pickToSecond.Get(), expectedSecond) << "seed " << seed;
    }
    // With c = 1 about a third of the turns play the known pair.
    EXPECT_GT(played, kSeeds / 4);
    // r is drawn in [0, 1.5], so the expected count is 300 x 0.5 / 1.5 = 100. The two bounds
    // accept 76 to 125.
    EXPECT_LT(played, kSeeds * 42 / 100);
}

// A card can be gone because its object is destroyed, or because it is only flagged while still
// standing in the board's list. The brain has to respect both.
enum class Gone { Removed, MarkedDestroyed };

class GoneCardTest : public ::testing::TestWithParam<Gone> {};

// A pair the human found leaves the board at once; the computer must not pick it again.
TEST_P(GoneCardTest, GoneCardsArePurgedAndNeverPlayed) {
    VersusScene scene;
    scene.SetC(0.0f);
    auto cards = scene.LayOut({"a1", "b1", "a2", "b2"});
    // Memory holds a1, b1, a2, b2, and a1 is about to go. a2 then has no partner, so b1 and b2 are
    // the pair, although a1 was seen first.
    scene.Remember({cards[0], cards[1], cards[2], cards[3]});
    if (GetParam() == Gone::Removed) {
        scene.world.DestroyImmediate(&cards[0]->gameObject());
    } else {
        cards[0]->destroyed = true;
    }
    scene.brain->PlayTurn();
    EXPECT_EQ(scene.brain->pickToFirst.Get(), cards[1]);
    EXPECT_EQ(scene.brain->pickToSecond.Get(), cards[3]);
    // Only the gone card is purged. a2 stays known, and so do b1 and b2, because PlayTurn has
    // chosen them but not yet played them.
    EXPECT_EQ(scene.Known(), (std::vector<CardObject*>{cards[1], cards[2], cards[3]}));
}

INSTANTIATE_TEST_SUITE_P(Ways, GoneCardTest, ::testing::Values(Gone::Removed, Gone::MarkedDestroyed),
                         [](const auto& info) { return info.param == Gone::Removed ? "Removed" : "MarkedDestroyed"; });

TEST(AIBrainChoice, NothingToPickStartsNoTurn) {
    VersusScene scene;
    // One card cannot make two picks, so the turn must end before a routine starts; a half turn
    // would leave a lone selection with the controller.
    scene.LayOut({"a1"});
    scene.brain->PlayTurn();
    EXPECT_FALSE(scene.brain->pickToSecond);
    EXPECT_FALSE(scene.brain->currentRoutine.IsRunning());
    scene.Frames(10);
    EXPECT_FALSE(scene.gameManager->firstSelected);
}

// --- Playing the turn ----------------------------------------------------------------------

struct PauseCase {
    const char* name;
    float range;
    float c;
    int framesBefore;  // frames of 0.125 s that pass before the first pick
};

class PauseTest : public ::testing::TestWithParam<PauseCase> {};

TEST_P(PauseTest, EachPickWaitsItsThinkingTimePlusC) {
    const PauseCase c = GetParam();
    VersusScene scene;
    // Equal ends make the pause exactly the range plus c, with no chance left in it.
    scene.brain->thinkingRange = {c.range, c.range};
    scene.SetC(c.c);
    scene.LayOut({"a1", "a2"});  // whatever it picks is the pair
    scene.brain->PlayTurn();
    // The memory is empty, so either card may come first. The picks are noted now, to know which
    // one to expect at each pause.
    CardObject* first = scene.brain->pickToFirst.Get();
    CardObject* second = scene.brain->pickToSecond.Get();

    scene.Frames(c.framesBefore);
    EXPECT_FALSE(scene.gameManager->firstSelected) << "not yet";
    scene.Frames(1);
    EXPECT_EQ(scene.gameManager->firstSelected.Get(), first) << "now";
    // The second pause starts when the first pick is made and lasts just as long, so the same
    // count of frames applies again.
    scene.Frames(c.framesBefore);
    EXPECT_TRUE(scene.OnBoard(second)) << "second pick not yet";
    scene.Frames(1);
    EXPECT_TRUE(scene.gameManager->cardObjectsInBoard.empty()) << "the pair is found";
}

// A range of 0.25 s plus c of 0.25 is 0.5 s, or four frames: three pass without a pick and the
// fourth makes it. For 0.125 plus 0.625 the pause is 0.75 s, so five frames pass and the sixth
// picks.
INSTANTIATE_TEST_SUITE_P(Pauses, PauseTest,
                         ::testing::Values(PauseCase{"RangeAndC", 0.25f, 0.25f, 3},
                                           PauseCase{"RangeOnly", 0.5f, 0.0f, 3},
                                           PauseCase{"MostlyC", 0.125f, 0.625f, 5}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(AIBrainTurn, PicksAreReadWhenEachStepRuns) {
    VersusScene scene;
    auto cards = scene.LayOut({"a1", "b1", "a2", "b2"});
    scene.brain->PlayTurn();
    // Replaces the choice after the routine has started. The routine reads the two fields when
    // each pause ends, so it must play b1 and b2, whatever PlayTurn had chosen.
    scene.brain->pickToFirst = cards[1];
    scene.brain->pickToSecond = cards[3];
    scene.Frames(4);
    EXPECT_EQ(scene.gameManager->firstSelected.Get(), cards[1]);
    scene.Frames(4);
    EXPECT_FALSE(scene.OnBoard(cards[1]));
    EXPECT_FALSE(scene.OnBoard(cards[3]));
}

TEST(AIBrainTurn, AfterAPairItPlaysAgainAfterNewPausesUntilTheBoardIsClear) {
    VersusScene scene;
    auto cards = scene.LayOut({"a1", "a2", "b1", "b2"});
    scene.Remember({cards[0], cards[1], cards[2], cards[3]});
    scene.brain->PlayTurn();
    scene.Frames(8);  // a1 at 0.5 s, a2 at 1.0 s
    ASSERT_FALSE(scene.OnBoard(cards[0]));
    EXPECT_EQ(scene.Known(), (std::vector<CardObject*>{cards[2], cards[3]})) << "its own pair is forgotten";
    EXPECT_EQ(scene.brain->pickToFirst.Get(), cards[2]);
    scene.Frames(1);
    EXPECT_TRUE(scene.veil->activeSelf()) << "the veil stays over the board during its turn";

    // The next turn's pause began when the first pair was found at 1.0 s. These two frames reach
    // 1.375 s, one frame short of the pick.
    scene.Frames(2);
    EXPECT_FALSE(scene.gameManager->firstSelected) << "new pause, not yet";
    scene.Frames(1);
    EXPECT_EQ(scene.gameManager->firstSelected.Get(), cards[2]) << "now, at 1.5 s";
    // The same 0.5 s again brings b2 at 2.0 s, which empties the board and so ends the chain of
    // turns.
    scene.Frames(4);
    EXPECT_TRUE(scene.gameManager->cardObjectsInBoard.empty());
    EXPECT_FALSE(scene.veil->activeSelf()) << "the last pair lifts the veil";
    EXPECT_FALSE(scene.brain->currentRoutine.IsRunning()) << "no further turn";
}

// A question over the match holds each pick that falls due until it is answered, without keeping
// an idle window awake meanwhile.
TEST(AIBrainTurn, APickDueWhileTheMatchIsHeldWaitsForTheAnswer) {
    VersusScene scene;
    auto cards = scene.LayOut({"a1", "a2", "b1", "b2"});
    scene.Remember({cards[0], cards[1]});
    bool asked = true;
    scene.gameManager->gameStarted = true;
    // The lambda captures asked by reference, so changing the local variable below opens or
    // answers the question.
    scene.gameManager->questionShown = [&asked] { return asked; };
    scene.brain->PlayTurn();
    // 40 frames are 5 s, ten times the pause, so the pick is long overdue and only the question
    // holds it back.
    scene.Frames(40);
    EXPECT_FALSE(scene.gameManager->firstSelected) << "no pick under the question";
    EXPECT_GT(scene.world.SecondsUntilDue(), 0.0) << "the held pick lets an idle window sleep until the answer";
    asked = false;
    // One frame is enough: the pause has already run out, and the held pick must not begin a new
    // one.
    scene.Frames(1);
    EXPECT_EQ(scene.gameManager->firstSelected.Get(), cards[0]) << "its due pick, once answered";
    asked = true;
    scene.Frames(40);
    EXPECT_TRUE(scene.OnBoard(cards[1])) << "the second pick waits too";
    asked = false;
    scene.Frames(1);
    EXPECT_FALSE(scene.OnBoard(cards[1]));
}

TEST(AIBrainTurn, EndingTheTurnDuringThePauseKeepsItsPicksFromTheMatch) {
    VersusScene scene;
    auto cards = scene.LayOut({"a1", "a2", "b1", "b2"});
    scene.Remember({cards[0], cards[1]});
    scene.brain->PlayTurn();
    // 0.25 s, halfway through the first pause, so no card has been handed over yet.
    scene.Frames(2);
    scene.brain->EndTurn();
    EXPECT_FALSE(scene.brain->currentRoutine.IsRunning());
    // 3 s is far beyond both pauses, so any pick that survived EndTurn would show by now.
    scene.Frames(24);
    EXPECT_FALSE(scene.gameManager->firstSelected);
    EXPECT_EQ(scene.gameManager->cardObjectsInBoard.size(), 4u);

    // The next match: a new personality, and still nothing from the stopped turn.
    scene.brain->InitializeAI();
    scene.Frames(24);
    EXPECT_FALSE(scene.gameManager->firstSelected);
    EXPECT_EQ(scene.gameManager->cardObjectsInBoard.size(), 4u);
}

TEST(AIBrainTurn, EndingTheTurnBetweenThePicksStopsTheSecond) {
    VersusScene scene;
    auto cards = scene.LayOut({"a1", "a2", "b1", "b2"});
    scene.Remember({cards[0], cards[1]});
    scene.brain->PlayTurn();
    // The first pick falls on the fourth frame; the fifth is already part of the second pause.
    scene.Frames(5);
    ASSERT_EQ(scene.gameManager->firstSelected.Get(), cards[0]);
    scene.brain->EndTurn();
    EXPECT_FALSE(scene.brain->currentRoutine.IsRunning());
    scene.Frames(24);
    EXPECT_FALSE(scene.gameManager->secondSelected);
    EXPECT_TRUE(scene.OnBoard(cards[1]));
}

TEST(AIBrainTurn, ANewMatchStopsATurnLeftRunning) {
    VersusScene scene;
    auto cards = scene.LayOut({"a1", "a2"});
    scene.brain->PlayTurn();
    scene.Frames(2);
    // Called without EndTurn first: InitializeAI has to stop a running turn by itself, or its
    // picks would land in the new match.
    scene.brain->InitializeAI();
    scene.Frames(24);
    EXPECT_FALSE(scene.gameManager->firstSelected);
    EXPECT_EQ(scene.gameManager->cardObjectsInBoard.size(), 2u);
}

// --- Memorising the reveal -----------------------------------------------------------------

TEST(AIBrainMemorize, LearnsOneBoardCardPerPauseWithoutRepeats) {
    VersusScene scene;
    auto cards = scene.LayOut({"a1", "a2", "b1", "b2", "c1", "c2"});
    scene.brain->StartMemorizeBoard();
    // With a pause of 0.5 s a card is learnt on every fourth frame, so the third frame still shows
    // nothing.
    scene.Frames(3);
    EXPECT_TRUE(scene.brain->knownedCards.empty()) << "not yet";
    scene.Frames(1);
    EXPECT_EQ(scene.brain->knownedCards.size(), 1u) << "now, at 0.5 s";
    scene.Frames(3);
    EXPECT_EQ(scene.brain->knownedCards.size(), 1u);
    scene.Frames(1);
    EXPECT_EQ(scene.brain->knownedCards.size(), 2u);

    // Six cards take 24 frames; with the 8 already passed these make 48, which leaves time for a
    // repeat to show if one were possible.
    scene.Frames(40);
    std::vector<CardObject*> known = scene.Known();
    // Cards are learnt in a random order, so both lists are sorted by address and only their
    // contents are compared.
    std::sort(known.begin(), known.end());
    std::vector<CardObject*> all = cards;
    std::sort(all.begin(), all.end());
    EXPECT_EQ(known, all) << "every card once";
    EXPECT_FALSE(scene.brain->memorizeRoutine.IsRunning());
}

TEST(AIBrainMemorize, StoppingEndsTheLearning) {
    VersusScene scene;
    scene.LayOut({"a1", "a2", "b1", "b2"});
    scene.brain->StartMemorizeBoard();
    // Exactly enough for one card. The count must still be 1 after the long wait that follows the
    // stop.
    scene.Frames(4);
    scene.brain->StopMemorizeBoard();
    scene.Frames(40);
    EXPECT_EQ(scene.brain->knownedCards.size(), 1u);
    EXPECT_FALSE(scene.brain->memorizeRoutine.IsRunning());
}

TEST(AIBrainMemorize, StartingAgainReplacesTheRunningSequence) {
    VersusScene scene;
    scene.LayOut({"a1", "a2", "b1", "b2"});
    scene.brain->StartMemorizeBoard();
    // Two frames into the first sequence, whose card would be due two frames later. The restart
    // begins a full pause anew, so the first card comes four frames after it and not earlier.
    scene.Frames(2);
    scene.brain->StartMemorizeBoard();
    scene.Frames(3);
    EXPECT_TRUE(scene.brain->knownedCards.empty()) << "the first sequence is gone";
    scene.Frames(1);
    EXPECT_EQ(scene.brain->knownedCards.size(), 1u);
}

TEST(AIBrainMemorize, CardsRemovedDuringTheRevealAreNotRemembered) {
    VersusScene scene;
    auto cards = scene.LayOut({"a1", "a2"});
    scene.brain->StartMemorizeBoard();
    // The sequence is already running when the cards disappear, so it has to look at the board
    // again when a pause ends instead of relying on what stood there at the start.
    scene.world.DestroyImmediate(&cards[0]->gameObject());
    scene.world.DestroyImmediate(&cards[1]->gameObject());
    scene.Frames(20);
    EXPECT_TRUE(scene.brain->knownedCards.empty());
}

// --- Through the match controller -----------------------------------------------------------

struct RevealCase {
    // Whether the brain learns depends on both settings: the cards must be hidden by default and
    // the reveal must last some time.
    const char* name;
    DisplayCard displayMode;
    float displayTime;
    bool learns;
};

class RevealTest : public ::testing::TestWithParam<RevealCase> {};

TEST_P(RevealTest, LearnsOnlyDuringAHiddenReveal) {
    const RevealCase c = GetParam();
    VersusScene scene;
    scene.StartMatch(c.displayMode, c.displayTime);
    bool memorised = false;
    // 60 steps of 0.1 s make 6 s, enough for the 3 s reveal and for the cards to turn back. The
    // routine is sampled at each step because it has stopped again by the end.
    for (int i = 0; i < 60; ++i) {
        scene.world.Step(0.1f);
        memorised = memorised || scene.brain->memorizeRoutine.IsRunning();
    }
    EXPECT_EQ(memorised, c.learns);
    // A reveal of 3 s with pauses of at most 0.6 s covers all four cards.
    EXPECT_EQ(scene.brain->knownedCards.size(), c.learns ? 4u : 0u);
    EXPECT_FALSE(scene.brain->memorizeRoutine.IsRunning()) << "stopped when the cards turn back";
}

// The visible board also has a display time of 3 s, which shows that the time alone does not start
// the memorising.
INSTANTIATE_TEST_SUITE_P(Openings, RevealTest,
                         ::testing::Values(RevealCase{"HiddenReveal", Hide_Default, 3.0f, true},
                                           RevealCase{"NoReveal", Hide_Default, 0.0f, false},
                                           RevealCase{"VisibleCards", Visible, 3.0f, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(AIBrainWithController, QuittingWhileItPausesSelectsNothingInThisMatchOrTheNext) {
    VersusScene scene;
    // With no display time there is no reveal to wait for, and the match is ready for the human's
    // first card at once.
    scene.StartMatch(Hide_Default, 0.0f);
    ASSERT_EQ(scene.gameManager->e_GAME_STATE, WaitForPlaying);
    const auto& board = scene.gameManager->cardObjectsInBoard;
    ASSERT_EQ(board.size(), 4u);
    CardObject* first = board[0].Get();
    // A card with another identification makes the human's move a certain miss, which is what
    // passes the turn to the computer.
    const auto other = std::find_if(board.begin(), board.end(), [&](const Weak<CardObject>& card) {
        return card->identification != first->identification;
    });
    // Set after StartMatch, since a personality drawn by InitializeAI would replace it. The pause
    // of at least 1 s outlasts the 0.6 s stepped after the miss, so the quit is sure to come
    // before the first pick.
    scene.brain->thinkingRange = {1.0f, 1.0f};

    // The human misses; the turn passes to the computer, which starts pausing.
    scene.gameManager->SelectCard(first, false);
    scene.world.Step(0.1f);
    scene.gameManager->SelectCard(other->Get(), false);
    for (int i = 0; i < 6; ++i) scene.world.Step(0.1f);
    ASSERT_EQ(scene.gameManager->playerTurn, 1);
    ASSERT_TRUE(scene.brain->currentRoutine.IsRunning());

    scene.gameManager->QuitGame();
    EXPECT_FALSE(scene.brain->currentRoutine.IsRunning());
    EXPECT_FALSE(scene.veil->activeSelf());
    // 3 s lets the 1 s pause run out, so a routine that outlived the quit would have made its pick
    // by now.
    for (int i = 0; i < 30; ++i) scene.world.Step(0.1f);

    scene.StartMatch(Hide_Default, 0.0f);
    // Waits as long again on the new board, where a leftover pick would appear as a selection, a
    // missing card or a changed turn.
    for (int i = 0; i < 30; ++i) scene.world.Step(0.1f);
    EXPECT_FALSE(scene.gameManager->firstSelected) << "no stale pick reaches the new board";
    EXPECT_EQ(scene.gameManager->cardObjectsInBoard.size(), 4u);
    EXPECT_EQ(scene.gameManager->playerTurn, 0);
    EXPECT_EQ(scene.gameManager->e_GAME_STATE, WaitForPlaying) << "the human's turn";
}

}  // namespace
}  // namespace tf
