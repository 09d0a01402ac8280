// KELMARVW: the document viewer, a program of its own that KELMAR starts from About LIFE.
// It shows the documentation as a page that scrolls, in KELMAR's own look.
#pragma once

#include <span>
#include <string_view>

namespace viewer {

// The documentation, one screen line each; a heading starts with '#'.
std::span<const std::string_view> Document();

// The viewer from start to Esc; answers the exit code. Runs on the platform layer.
int RunViewer();

}  // namespace viewer
