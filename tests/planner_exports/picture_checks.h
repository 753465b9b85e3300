#pragma once
// What the picture's tests read from its pixels, whether rendered to a bitmap or captured from
// the screen: that every bar's ends go from its outline to the background between two device
// pixels.

#include "planning/capacity_chart.h"

#include <wx/colour.h>

#include <functional>
#include <string>

std::string Hex(const wxColour& colour);

// `at` reads a device pixel; `scale` device pixels make one of the layout's.
void ExpectSharpEdges(const std::function<wxColour(int x, int y)>& at,
                      const orvenly::planning::CapacityChart& chart,
                      const orvenly::planning::ChartLayout& layout, double scale);
