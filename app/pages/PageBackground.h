#pragma once
// Backgrounds shared by the pages: dim grey behind the menus and the overview, white behind the
// task pages. Every control of a page paints on top.

#include "Color.h"

constexpr ui::Color kMenuPageBackground = ui::kDimGrey;
constexpr ui::Color kTaskPageBackground = ui::kWhite;
