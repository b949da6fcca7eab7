#pragma once

class QWidget;

// A per-platform adjustment of a window's pop-up menu; nothing needs adjusting here.
inline void Interface_PlatformWindowSetup(QWidget*) {}
