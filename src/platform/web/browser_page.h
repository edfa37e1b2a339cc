#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace tf::web {

// Hands the frames to the browser, which runs `frame` before each repaint until it returns
// false and then calls `ended` once. Returns at once: the page goes on after main returns.
void RunFrames(std::function<bool()> frame, std::function<void()> ended);

// From inside `frame`, when it had nothing to do: the browser is asked for no repaint for up to
// `seconds` (at most kLongestDoze, in case an event the page does not listen for arrives), and
// sooner at any input, a resize or the page shown again.
inline constexpr double kLongestDoze = 0.25;
void Doze(double seconds);

// A parameter of the page's address (`?name=value`), decoded; empty when it is absent.
std::optional<std::string> PageParameter(std::string_view name);

// Starts the sound on the player's first touch (browsers hold it until then) and silences it
// while the page is hidden.
void ManageSound();

// Opens a web address in a new tab of the browser.
bool OpenAddress(const std::string& url);

// Tells the page that the first frame is on screen (it takes its loading screen away), and how
// a scripted run ended.
void ReportFirstFrame();
void ReportEnd(int exitCode, const std::string& failure);

// The browser's Back follows the game's: while `canGoBack` the page keeps one entry of its own
// in the browser's history, and the browser's Back (a gesture, Android's Back) takes it and
// presses the game's Back instead of leaving the page (see PressBack in the page's exports).
void FollowBack(bool canGoBack);

// The next frame the browser offers runs, though no input arrived (the page pressed a button).
void WakeForFrame();

// The page's language (`<html lang>`) and description follow the game's language, e.g. "fr".
void ReportLanguage(const std::string& code);

}  // namespace tf::web
