// GTK's Adwaita draws a table's column headings in a grey between text and background (2.8:1,
// and 1.7:1 while the window is inactive) and its selected row white on a mid blue (3.8:1);
// HighContrast keeps the grey headings. The colours the theme gives are read from the table's
// own style, per state, and only those below the minimum are moved: a heading takes the
// table's text colour, a selected row's background darkens or lightens away from its text.
// The rules go to the tables kept so alone, by the name they are given here.

#include "planner/TableLook.h"

#include <wx/dataview.h>
#include <wx/window.h>

#include <gtk/gtk.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

namespace orvenly::planner {

namespace {

constexpr double kMinimumContrast = 4.5;
// Aimed a little above the minimum, so that rounding to 8-bit channels keeps it.
constexpr double kAimedContrast = 4.6;
constexpr const char* kTableName = "orvenly-readable-table";

double Linear(double channel)
{
    return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

double Luminance(const GdkRGBA& colour)
{
    return 0.2126 * Linear(colour.red) + 0.7152 * Linear(colour.green) + 0.0722 * Linear(colour.blue);
}

double Contrast(const GdkRGBA& first, const GdkRGBA& second)
{
    const double a = Luminance(first);
    const double b = Luminance(second);
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

// A colour over another, as it is drawn.
GdkRGBA Over(const GdkRGBA& top, const GdkRGBA& below)
{
    const auto mix = [&](double t, double b) { return t * top.alpha + b * (1 - top.alpha); };
    return {mix(top.red, below.red), mix(top.green, below.green), mix(top.blue, below.blue), 1.0};
}

struct StateColours {
    GdkRGBA text;
    GdkRGBA background;
};

StateColours ColoursOf(GtkWidget* widget, GtkStateFlags state, const GdkRGBA& behind)
{
    GtkStyleContext* context = gtk_widget_get_style_context(widget);
    gtk_style_context_save(context);
    gtk_style_context_set_state(context, state);
    StateColours colours{};
    gtk_style_context_get_color(context, state, &colours.text);
    GdkRGBA* background = nullptr;
    gtk_style_context_get(context, state, GTK_STYLE_PROPERTY_BACKGROUND_COLOR, &background, nullptr);
    colours.background = background ? Over(*background, behind) : behind;
    if (background)
        gdk_rgba_free(background);
    gtk_style_context_restore(context);
    colours.text = Over(colours.text, colours.background);
    return colours;
}

// The background moved towards black or white, away from the text, until the text reads.
GdkRGBA AwayFrom(const GdkRGBA& text, const GdkRGBA& background)
{
    const double towards = Luminance(text) > Luminance(background) ? 0.0 : 1.0;
    GdkRGBA moved = background;
    for (int step = 1; step <= 50 && Contrast(text, moved) < kAimedContrast; ++step) {
        const double t = step / 50.0;
        moved.red = background.red + (towards - background.red) * t;
        moved.green = background.green + (towards - background.green) * t;
        moved.blue = background.blue + (towards - background.blue) * t;
    }
    return moved;
}

std::string Css(const GdkRGBA& colour)
{
    char text[32];
    std::snprintf(text, sizeof text, "rgb(%d,%d,%d)", static_cast<int>(std::lround(colour.red * 255)),
                  static_cast<int>(std::lround(colour.green * 255)),
                  static_cast<int>(std::lround(colour.blue * 255)));
    return text;
}

// The state a selector names, as GTK's CSS writes it.
const char* Pseudo(GtkStateFlags state)
{
    return (state & GTK_STATE_FLAG_BACKDROP) ? ":backdrop" : "";
}

std::string RulesFor(GtkTreeView* view)
{
    GtkWidget* widget = GTK_WIDGET(view);
    const GdkRGBA white{1, 1, 1, 1};
    std::string rules;
    for (const GtkStateFlags state : {GTK_STATE_FLAG_NORMAL, GTK_STATE_FLAG_BACKDROP}) {
        const StateColours cells = ColoursOf(widget, state, white);
        const std::string selector = std::string("treeview#") + kTableName + ".view";

        // The selected row, with the keyboard's focus in the table and without.
        for (const char* focus : {"", ":focus"}) {
            const GtkStateFlags selected = static_cast<GtkStateFlags>(
                state | GTK_STATE_FLAG_SELECTED | (*focus ? GTK_STATE_FLAG_FOCUSED : 0));
            const StateColours row = ColoursOf(widget, selected, cells.background);
            if (Contrast(row.text, row.background) < kMinimumContrast) {
                rules += selector + ":selected" + focus + Pseudo(state) +
                         " { background-color: " + Css(AwayFrom(row.text, row.background)) + "; }\n";
            }
        }

        // The column headings.
        for (guint c = 0; c < gtk_tree_view_get_n_columns(view); ++c) {
            GtkWidget* button = gtk_tree_view_column_get_button(gtk_tree_view_get_column(view, static_cast<gint>(c)));
            if (!button)
                continue;
            const StateColours heading = ColoursOf(button, state, cells.background);
            if (Contrast(heading.text, heading.background) < kMinimumContrast) {
                const GdkRGBA text = Contrast(cells.text, heading.background) >= kMinimumContrast
                                         ? cells.text
                                         : (Luminance(heading.background) > 0.18 ? GdkRGBA{0, 0, 0, 1} : white);
                rules += selector + " header button" + Pseudo(state) + " { color: " + Css(text) + "; }\n";
            }
            break;  // every heading has the same style
        }
    }
    return rules;
}

class ReadableTable
{
public:
    ReadableTable(wxDataViewCtrl* table, GtkTreeView* view) : table(table), view(view)
    {
        gtk_widget_set_name(GTK_WIDGET(view), kTableName);
        Apply();
        table->Bind(wxEVT_SYS_COLOUR_CHANGED, [this](wxSysColourChangedEvent& event) {
            event.Skip();
            Apply();
        });
        table->Bind(wxEVT_DESTROY, [this](wxWindowDestroyEvent& event) {
            event.Skip();
            if (event.GetEventObject() == this->table)
                delete this;
        });
    }

    ~ReadableTable()
    {
        if (provider) {
            gtk_style_context_remove_provider_for_screen(gdk_screen_get_default(), GTK_STYLE_PROVIDER(provider));
            g_object_unref(provider);
        }
    }

private:
    // The theme's colours are read without the rules of an earlier theme in the way.
    void Apply()
    {
        GdkScreen* screen = gdk_screen_get_default();
        if (provider)
            gtk_style_context_remove_provider_for_screen(screen, GTK_STYLE_PROVIDER(provider));
        else
            provider = gtk_css_provider_new();
        const std::string rules = RulesFor(view);
        gtk_css_provider_load_from_data(provider, rules.c_str(), -1, nullptr);
        gtk_style_context_add_provider_for_screen(screen, GTK_STYLE_PROVIDER(provider),
                                                  GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
    }

    wxDataViewCtrl* table;
    GtkTreeView* view;
    GtkCssProvider* provider = nullptr;
};

} // namespace

// GTK's tree view widens its last column only while it is the last one.
void FitColumnsAfterShowing(wxDataViewCtrl* /*table*/) {}

int HeadingRoom(const wxWindow* window, bool /*sorted*/)
{
    // GTK's heading asks for its arrow's room whether it shows the arrow or not.
    return window->FromDIP(40);
}

void KeepTableReadable(wxDataViewCtrl* table)
{
    // wxWidgets puts the table's tree view in a scrolled window.
    GtkWidget* child = gtk_bin_get_child(GTK_BIN(table->GetHandle()));
    if (GTK_IS_TREE_VIEW(child)) {
        // It lives as long as the table.
        new ReadableTable(table, GTK_TREE_VIEW(child));
    }
}

} // namespace orvenly::planner
