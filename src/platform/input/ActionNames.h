#pragma once
// The actions the platform layers themselves read; config.json must define each. Gameplay
// actions are named by the layers that read them.

#include <array>
#include <string_view>

namespace trifront::input::actions {

inline constexpr std::string_view kBack = "Back";        // leave the screen: Escape, AC Back, pad B
inline constexpr std::string_view kSubmit = "Submit";    // activate the focused control: Enter, pad A
inline constexpr std::string_view kNavigateUp = "NavigateUp";
inline constexpr std::string_view kNavigateDown = "NavigateDown";
inline constexpr std::string_view kNavigateLeft = "NavigateLeft";
inline constexpr std::string_view kNavigateRight = "NavigateRight";
inline constexpr std::string_view kNavigateNext = "NavigateNext";          // Tab
inline constexpr std::string_view kNavigatePrevious = "NavigatePrevious";  // Shift+Tab

inline constexpr std::array<std::string_view, 8> kRequired{
    kBack, kSubmit, kNavigateUp, kNavigateDown, kNavigateLeft, kNavigateRight, kNavigateNext, kNavigatePrevious};

}  // namespace trifront::input::actions
