// KELMARVW.COM: KELMAR's documentation, started by its About LIFE item.
#include "platform/terminal/terminal.h"
#include "viewer/viewer.h"

int main() {
  return platform::terminal::RunWithTerminal(viewer::RunViewer);
}
