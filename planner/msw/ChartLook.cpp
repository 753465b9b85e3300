// Windows says whether its high-contrast mode is on; its colours are then the system's.

#include "planner/ChartLook.h"

#include <windows.h>

namespace orvenly::planner {

bool HighContrastTheme()
{
    HIGHCONTRASTW contrast{};
    contrast.cbSize = sizeof contrast;
    return SystemParametersInfoW(SPI_GETHIGHCONTRAST, sizeof contrast, &contrast, 0) &&
           (contrast.dwFlags & HCF_HIGHCONTRASTON) != 0;
}

} // namespace orvenly::planner
