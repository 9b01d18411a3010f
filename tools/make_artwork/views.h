#pragma once
// The nine views of the lake: one day, from dawn to the aurora at night.

#include "scene.h"

namespace artwork {

View AlpenglowView(double pixelAspect);  // the main picture
View DawnView();
View MorningMistView();
View NoonView();
View AfternoonView();
View SunsetView();
View BlueHourView();
View MoonlightView();
View AuroraView();

}  // namespace artwork
