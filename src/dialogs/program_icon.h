#pragma once

namespace tw {
class Graphics;
}

// The paint handler of every icon canvas of the program's windows: the
// application's icon (Prefs_AppIcon, else Icon_App_Default), whole,
// stretched over the whole canvas without keeping its proportions.
void Canvas1_Paint(tw::Graphics& g);
