#include "app/chooser.h"

#include "stations/station_controls.h"
#include "ui/statements.h"

namespace coinline::app {

// The station window is shown before the chooser is hidden: if the show fails, the chooser stays.
template <int Station>
void StationPictureClick(ui::Forms& forms, ui::Window&) {
    ui::showWindow(forms, stations::kStationWindows[Station - 1]);
    ui::hideWindow(forms, "Form5");
}

template void StationPictureClick<1>(ui::Forms&, ui::Window&);
template void StationPictureClick<2>(ui::Forms&, ui::Window&);
template void StationPictureClick<3>(ui::Forms&, ui::Window&);
template void StationPictureClick<4>(ui::Forms&, ui::Window&);

}  // namespace coinline::app
