#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/game_object.h"  // before input.h, whose inline taps need the whole type
#include "platform/input.h"

namespace tf {

// One line of a script of scripted input (`--script FILE`). The language, one command a line,
// blank lines and lines starting with `#` ignored, a token with spaces in double quotes (where
// \" \\ and \n stand for a quote, a backslash and a line break):
//   tap <path>                     tap the object at the path ("Canvas/MenuPanel/QuitButton")
//   card <k>                       tap the card at board position k (see below)
//   card-pair                      tap both cards of the first pair still on the board
//   card-miss                      tap two cards of the board that do not pair
//   clear-board [timeout]          card-pair until the board is empty; default timeout 120 s
//   key <name>                     escape, space, return, left, right, up, down, a letter or a digit
//   type <text>                    types the text into the field tapped last, as a keyboard does
//   wait <seconds>                 let that much frame time pass
//   wait-until <path> shown|hidden [timeout]   default timeout 10 s; failing at the timeout
//   wait-turn [timeout]            until the board takes a player's tap; default 10 s
//   screenshot <file.png>          a relative file is relative to the current directory
//   expect <path> <text>           the label at the path shows exactly the rest of the line
//   expect-contains <path> <text>  the label shows a text that contains it
//   quit
// A board position counts the places of the laid-out board, rows then columns, from 0: k is
// row × cards per row + column, row 0 being the one laid out first (nearest the bottom of the
// screen as the shipped camera looks) and column 0 its leftmost. Cards keep their places for the
// match, so a found pair leaves its two positions empty. The card commands first wait (10 s at
// most) until the board takes a player's tap, as a player would.
enum class ScriptCommandKind {
    Tap,
    Card,
    CardPair,
    CardMiss,
    ClearBoard,
    Key,
    Type,
    Wait,
    WaitUntil,
    WaitTurn,
    Screenshot,
    Expect,
    ExpectContains,
    Quit,
};

struct ScriptCommand {
    static constexpr float kDefaultTimeout = 10.0f;
    static constexpr float kClearBoardTimeout = 120.0f;  // a whole board, the computer's turns included

    ScriptCommandKind kind = ScriptCommandKind::Quit;
    int line = 0;          // from 1
    std::string path;      // object path, or the screenshot's file
    std::string text;      // what an expectation looks for
    int position = 0;      // board position of `card`
    Key key = Key::None;
    float seconds = 0.0f;  // a wait's length or a timeout
    bool shown = true;     // what `wait-until` waits for
};

struct ScriptError {
    int line = 0;
    std::string message;
};

struct ParsedScript {
    std::vector<ScriptCommand> commands;
    std::optional<ScriptError> error;  // set for the first malformed line; then no commands
};

// Pure: the same text always gives the same commands, whatever the text holds.
ParsedScript ParseScript(std::string_view text);

// "escape", "space", "return", the arrows, or one letter or digit; empty for anything else.
std::optional<Key> KeyFromName(std::string_view name);

}  // namespace tf
