// The planner window on the screen it opens on (1024 x 768, 1280 x 1024, and 2560 x 2048 at
// scale 2), read from GTK's own widgets as they are allocated: the window within the screen's
// work area, every pane inside its client area, every column of the comparison table as wide as
// its heading and the figures it shows, a useful number of rows in view, every label whole, and
// the capacity picture and the How safe page each reachable without the window growing.

#include "planner/CapacityPicture.h"
#include "planner/DiskEditor.h"
#include "planner/FieldMessage.h"
#include "planner/comparison.h"
#include "planner/PlannerFrame.h"
#include "planner/PlannerIds.h"
#include "planner/SafetyPanel.h"
#include "tests/dialog/EventLoop.h"
#include "tests/themes/GtkWidgets.h"
#include "tests/dialog/Keyboard.h"

#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/checkbox.h>
#include <wx/dataview.h>
#include <wx/display.h>
#include <wx/file.h>
#include <wx/filename.h>
#include <wx/memconf.h>
#include <wx/notebook.h>
#include <wx/splitter.h>
#include <wx/textctrl.h>

#include <gtk/gtk.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <vector>
#include <string>

namespace {

using namespace orvenly::planner;

// Fewer rows than this in view and the table is no longer a comparison.
constexpr int kLeastRowsInView = 6;

std::string Describe(const wxRect& rect)
{
    return std::to_string(rect.width) + "x" + std::to_string(rect.height) + " at " + std::to_string(rect.x) +
           "," + std::to_string(rect.y);
}

// The width a text takes in a widget's own font, as GTK lays it out.
int TextWidth(GtkWidget* widget, const std::string& text)
{
    PangoLayout* layout = gtk_widget_create_pango_layout(widget, text.c_str());
    int width = 0;
    int height = 0;
    pango_layout_get_pixel_size(layout, &width, &height);
    g_object_unref(layout);
    return width;
}

GtkTreeView* TreeOf(wxWindow* window)
{
    GtkTreeView* found = nullptr;
    EachWidget(static_cast<GtkWidget*>(window->GetHandle()), [&](GtkWidget* widget) {
        if (!found && GTK_IS_TREE_VIEW(widget))
            found = GTK_TREE_VIEW(widget);
    });
    return found;
}

// Until every widget of the window keeps its place and size for a few frames: the layout after
// the window opens or changes comes in steps (its size, then the sash, the columns and the
// picture's least width), each once the one before has been allocated.
void RunLoopUntilLaidOut(wxWindow* window)
{
    GtkWidget* top = static_cast<GtkWidget*>(window->GetHandle());
    const bool still = RunLoopUntilStill(window, [top] {
        std::vector<unsigned char> places;
        EachWidget(top, [&](GtkWidget* widget) {
            if (!gtk_widget_get_mapped(widget))
                return;
            const wxRect area = AreaIn(widget, top);
            for (const int value : {area.x, area.y, area.width, area.height}) {
                const auto* bytes = reinterpret_cast<const unsigned char*>(&value);
                places.insert(places.end(), bytes, bytes + sizeof value);
            }
        });
        return places;
    });
    EXPECT_TRUE(still) << "the window's layout never held still";
    RunLoopUntilIdle();
}

// GTK's warnings while the window opens: each one a control given less room than its least.
std::vector<std::string> gtkWarnings;

void KeepGtkWarning(const gchar* /*domain*/, GLogLevelFlags /*level*/, const gchar* message, gpointer /*data*/)
{
    gtkWarnings.push_back(message);
}

class PlannerFit : public ::testing::Test
{
protected:
    void SetUp() override
    {
        KeyboardDriver().MovePointer(wxPoint(0, 0));
        delete wxConfigBase::Set(new wxMemoryConfig);
        gtkWarnings.clear();
        handler = g_log_set_handler("Gtk", static_cast<GLogLevelFlags>(G_LOG_LEVEL_WARNING | G_LOG_LEVEL_CRITICAL),
                                    KeepGtkWarning, nullptr);
        PlannerPaths paths;
        paths.ownCatalogue = wxS("/nonexistent/disks.json");
        frame = new PlannerFrame(paths);
        frame->Show();
        frame->Raise();
        ASSERT_TRUE(RunLoopUntil([this] { return frame->IsShownOnScreen(); }, 10000));
        RunLoopUntilLaidOut(frame);
    }

    void TearDown() override
    {
        g_log_remove_handler("Gtk", handler);
        PlannerFrame* closing = frame;
        frame->Destroy();
        EXPECT_TRUE(RunLoopUntil([closing] { return !wxTheApp->IsScheduledForDestruction(closing); },
                                 10000));
        RunLoopUntilIdle();
    }

    GtkWidget* Window() const { return static_cast<GtkWidget*>(frame->GetHandle()); }
    wxDataViewCtrl* Table() const { return dynamic_cast<wxDataViewCtrl*>(frame->FindWindow(kIdTable)); }

    // Where a wx window is, in the window's coordinates, as GTK allocated it.
    wxRect AreaOf(wxWindow* window) const
    {
        return AreaIn(static_cast<GtkWidget*>(window->GetHandle()), Window());
    }

    // The client area: below the menu bar, above the status bar.
    wxRect ClientArea() const
    {
        wxRect client(wxPoint(0, 0), wxSize(gtk_widget_get_allocated_width(Window()),
                                            gtk_widget_get_allocated_height(Window())));
        const wxRect panel = AreaOf(frame->FindWindow(kIdInfoBar)->GetParent());
        return client.Intersect(panel);
    }

    void ExpectInsideClient(wxWindow* window, const char* what)
    {
        const wxRect area = AreaOf(window);
        EXPECT_FALSE(area.IsEmpty()) << what;
        EXPECT_TRUE(ClientArea().Contains(area))
            << what << " " << Describe(area) << " outside the client area " << Describe(ClientArea());
    }

    // Each column of the table shown as wide as its heading and every figure in view, and the
    // count of whole rows in view.
    int ExpectColumnsWhole(bool allInView)
    {
        GtkTreeView* view = TreeOf(Table());
        if (!view) {
            ADD_FAILURE() << "no tree view in the table";
            return 0;
        }
        GtkTreePath* first = nullptr;
        GtkTreePath* last = nullptr;
        if (!gtk_tree_view_get_visible_range(view, &first, &last)) {
            ADD_FAILURE() << "no rows in view";
            return 0;
        }
        const int from = gtk_tree_path_get_indices(first)[0];
        const int to = gtk_tree_path_get_indices(last)[0];
        gtk_tree_path_free(first);
        gtk_tree_path_free(last);
        GdkRectangle visible;
        gtk_tree_view_get_visible_rect(view, &visible);
        GtkTreeModel* model = gtk_tree_view_get_model(view);
        int rowsInView = 0;
        int right = 0;
        for (guint c = 0; c < gtk_tree_view_get_n_columns(view); ++c) {
            GtkTreeViewColumn* column = gtk_tree_view_get_column(view, static_cast<gint>(c));
            if (!gtk_tree_view_column_get_visible(column))
                continue;
            const std::string title = gtk_tree_view_column_get_title(column);
            const int width = gtk_tree_view_column_get_width(column);
            right = std::max(right, gtk_tree_view_column_get_x_offset(column) + width);
            // The heading: its label whole in its button, beside the sort arrow.
            GtkWidget* button = gtk_tree_view_column_get_button(column);
            GtkWidget* label = nullptr;
            EachWidget(button, [&](GtkWidget* widget) {
                if (!label && GTK_IS_LABEL(widget))
                    label = widget;
            });
            if (!label) {
                ADD_FAILURE() << "heading \"" << title << "\" has no label";
                continue;
            }
            const int headingWidth = TextWidth(label, title);
            EXPECT_GE(gtk_widget_get_allocated_width(label), headingWidth)
                << "heading \"" << title << "\" cut: " << gtk_widget_get_allocated_width(label) << " of "
                << headingWidth;
            // The cells: each figure's text whole within the cell, its padding aside.
            GList* cells = gtk_cell_layout_get_cells(GTK_CELL_LAYOUT(column));
            if (!cells) {
                ADD_FAILURE() << "column \"" << title << "\" has no renderer";
                continue;
            }
            GtkCellRenderer* renderer = GTK_CELL_RENDERER(cells->data);
            g_list_free(cells);
            int xpad = 0;
            int ypad = 0;
            gtk_cell_renderer_get_padding(renderer, &xpad, &ypad);
            rowsInView = 0;
            for (int row = from; row <= to; ++row) {
                GtkTreePath* path = gtk_tree_path_new_from_indices(row, -1);
                GdkRectangle cell;
                gtk_tree_view_get_cell_area(view, path, column, &cell);
                gtk_tree_path_free(path);
                int treeX = 0;
                int treeY = 0;
                gtk_tree_view_convert_bin_window_to_tree_coords(view, cell.x, cell.y, &treeX, &treeY);
                if (treeY < visible.y || treeY + cell.height > visible.y + visible.height)
                    continue;
                ++rowsInView;
                // The text the cell is drawn with, as the table gives it to its renderer.
                GtkTreeIter iter;
                GtkTreePath* at = gtk_tree_path_new_from_indices(row, -1);
                const bool found = gtk_tree_model_get_iter(model, &iter, at);
                gtk_tree_path_free(at);
                if (!found) {
                    ADD_FAILURE() << "row " << row << " not in the table's model";
                    continue;
                }
                gtk_tree_view_column_cell_set_cell_data(column, model, &iter, FALSE, FALSE);
                gchar* drawn = nullptr;
                g_object_get(renderer, "text", &drawn, nullptr);
                const std::string text = drawn ? drawn : "";
                g_free(drawn);
                const int textWidth = TextWidth(GTK_WIDGET(view), text);
                EXPECT_GE(cell.width - 2 * xpad, textWidth)
                    << "row " << row << " \"" << title << "\": \"" << text << "\" cut in " << cell.width;
            }
        }
        std::printf("table: %d rows in view, columns %d wide in %d\n", rowsInView, right, visible.width);
        if (allInView) {
            EXPECT_LE(right, visible.width) << "columns behind the table's scroll bar";
        }
        return rowsInView;
    }

    // Every label on the screen whole: as wide and as tall as its text, unless it ellipsizes
    // by design (with its whole text in its tooltip) or is scrolled out of its pane.
    void ExpectLabelsWhole()
    {
        EachWidget(Window(), [&](GtkWidget* widget) {
            if (!GTK_IS_LABEL(widget) || !gtk_widget_get_mapped(widget) || !gtk_widget_get_child_visible(widget))
                return;
            GtkLabel* label = GTK_LABEL(widget);
            const std::string text = gtk_label_get_text(label);
            if (text.empty() || gtk_label_get_ellipsize(label) != PANGO_ELLIPSIZE_NONE)
                return;
            PangoLayout* layout = gtk_label_get_layout(label);
            int width = 0;
            int height = 0;
            pango_layout_get_pixel_size(layout, &width, &height);
            const std::string where = " cut: " + std::to_string(gtk_widget_get_allocated_width(widget)) + "x" +
                                      std::to_string(gtk_widget_get_allocated_height(widget)) + " for " +
                                      std::to_string(width) + "x" + std::to_string(height) + " in a " +
                                      G_OBJECT_TYPE_NAME(gtk_widget_get_parent(widget));
            EXPECT_GE(gtk_widget_get_allocated_width(widget), width) << "label \"" << text << "\"" << where;
            EXPECT_GE(gtk_widget_get_allocated_height(widget), height) << "label \"" << text << "\"" << where;
        });
    }

    PlannerFrame* frame = nullptr;
    guint handler = 0;
};

TEST_F(PlannerFit, TheWindowOpensWithinTheScreenWithEveryPartReachable)
{
    // Laid out within every control's least size, from the first allocation on.
    for (const std::string& warning : gtkWarnings)
        ADD_FAILURE() << "as the window opened: " << warning;
    const wxRect work = wxDisplay(frame).GetClientArea();
    if (const char* expected = std::getenv("ORVENLY_EXPECT_SCREEN")) {
        int width = 0;
        int height = 0;
        ASSERT_EQ(std::sscanf(expected, "%dx%d", &width, &height), 2);
        const int scale = static_cast<int>(frame->GetContentScaleFactor());
        EXPECT_EQ(work.GetSize(), wxSize(width / scale, height / scale)) << "another screen than asked for";
    }
    const wxRect outer = frame->GetScreenRect();
    std::printf("screen %dx%d, window %s\n", work.width, work.height, Describe(outer).c_str());
    EXPECT_TRUE(work.Contains(outer)) << "the window " << Describe(outer) << " past the screen " << Describe(work);

    // The inputs, the table and the pages under it, each inside the client area.
    wxWindow* inputs = frame->FindWindow(kIdTotal)->GetParent();
    ExpectInsideClient(inputs, "the inputs");
    // Every field whole across its column: reached by scrolling down where the screen is
    // short, never cut at the side.
    for (const int id : {kIdTotal, kIdAmount, kIdAmountUnit, kIdMaxLoss, kIdYears, kIdDisk, kIdRaid, kIdSpares,
                         kIdRoot, kIdGroupSize, kIdVolumeReserve, kIdAggregateReserve, kIdWaflReserve,
                         kIdReplaceHours, kIdUnit, kIdBasis}) {
        const wxRect field = AreaOf(frame->FindWindow(id));
        EXPECT_LE(field.GetRight(), AreaOf(inputs).GetRight())
            << "field " << id - kIdAskTotal << " " << Describe(field) << " cut by the inputs' edge "
            << Describe(AreaOf(inputs));
    }
    ExpectInsideClient(Table(), "the table");
    ExpectInsideClient(frame->ResultPages(), "the pages under the table");

    // The table: every column whole, all in view where the screen is 1280 logical pixels wide,
    // and a useful number of rows.
    const bool wide = work.width >= 1280;
    EXPECT_GE(ExpectColumnsWhole(wide), kLeastRowsInView);
    ExpectLabelsWhole();

    // The picture whole across, on its page; as tall as it reads where the screen has room,
    // else reached by scrolling its page.
    CapacityPicture* picture = frame->Picture();
    ASSERT_TRUE(picture->Chart());
    const wxRect page = AreaOf(frame->ResultPages()->GetCurrentPage());
    const wxRect drawn = AreaOf(picture);
    std::printf("pages %s, picture %s of %dx%d\n", Describe(AreaOf(frame->ResultPages())).c_str(),
                Describe(drawn).c_str(), picture->NaturalSize().x, picture->NaturalSize().y);
    EXPECT_GE(drawn.width, picture->FromDIP(picture->LeastWidth()));
    EXPECT_LE(drawn.GetRight(), page.GetRight());
    if (work.height >= 1000) {
        EXPECT_GE(drawn.height, picture->FromDIP(picture->NaturalSize()).y);
        EXPECT_TRUE(page.Contains(drawn)) << "picture " << Describe(drawn) << " beyond its page " << Describe(page);
    } else {
        EXPECT_GE(dynamic_cast<wxWindow*>(frame->ResultPages()->GetCurrentPage())->GetVirtualSize().y,
                  drawn.height);
    }

    // How safe, asked for and its page chosen: inside the client area, at least as tall as its
    // figures need.
    auto* check = dynamic_cast<wxCheckBox*>(frame->FindWindow(kIdReliability));
    ASSERT_NE(check, nullptr);
    check->SetValue(true);
    wxCommandEvent ticked(wxEVT_CHECKBOX, kIdReliability);
    ticked.SetEventObject(check);
    ticked.SetInt(1);
    check->ProcessWindowEvent(ticked);
    frame->ResultPages()->SetSelection(static_cast<std::size_t>(frame->ResultPages()->FindPage(frame->Safety())));
    RunLoopUntilLaidOut(frame);
    EXPECT_EQ(frame->ResultPages()->GetCurrentPage(), frame->Safety());
    ExpectInsideClient(frame->Safety(), "the How safe page");
    EXPECT_GE(AreaOf(frame->Safety()).height, frame->Safety()->GetMinSize().y);
    ExpectLabelsWhole();
    std::printf("How safe %s\n", Describe(AreaOf(frame->Safety())).c_str());
    // The reliability columns too, whole.
    EXPECT_GE(ExpectColumnsWhole(false), kLeastRowsInView);
    EXPECT_TRUE(work.Contains(frame->GetScreenRect())) << "the window grew past the screen";
}

} // namespace

namespace {

// Alt and a caption's letter: each letter belongs to one control shown, menus included, and
// the table's caption takes the focus to its rows, not to the pane they scroll in.
TEST_F(PlannerFit, EveryMnemonicIsOnceAndTheTablesReachesItsRows)
{
    std::map<guint, std::vector<std::string>> owners;
    EachWidget(Window(), [&](GtkWidget* widget) {
        if (!GTK_IS_LABEL(widget) || !gtk_widget_get_mapped(widget))
            return;
        const guint key = gtk_label_get_mnemonic_keyval(GTK_LABEL(widget));
        if (key != GDK_KEY_VoidSymbol)
            owners[gdk_keyval_to_lower(key)].push_back(gtk_label_get_text(GTK_LABEL(widget)));
    });
    EXPECT_GE(owners.size(), 20u);
    for (const auto& [key, labels] : owners) {
        std::string all;
        for (const std::string& label : labels)
            all += " \"" + label + "\"";
        EXPECT_EQ(labels.size(), 1u) << "Alt+" << gdk_keyval_name(key) << " on" << all;
    }

    frame->FindWindow(kIdTotal)->SetFocus();
    KeyboardDriver keys;
    keys.Press('c', wxMOD_ALT);
    EXPECT_TRUE(RunLoopUntil(
        [&] {
            GtkWidget* focus = gtk_window_get_focus(GTK_WINDOW(Window()));
            return focus && GTK_IS_TREE_VIEW(focus) &&
                   gtk_widget_is_ancestor(focus, static_cast<GtkWidget*>(Table()->GetHandle()));
        },
        5000))
        << "Alt+C did not reach the table's rows";
}

} // namespace

namespace {

// The bar over the window with a message about a file whose name is longer than the window:
// one line, elided, the whole message in its tooltip, and its Close button in sight.
TEST_F(PlannerFit, TheNoticeOfALongFileNameKeepsToOneLineAndItsCloseButton)
{
    const wxString folder = wxFileName::CreateTempFileName(wxS("orvenly-fit"));
    wxRemoveFile(folder);
    ASSERT_TRUE(wxFileName::Mkdir(folder));
    const wxString name = folder + wxS("/") + wxString(wxS('d'), 180) + wxS("-disks.json");
    {
        wxFile broken(name, wxFile::write);
        ASSERT_TRUE(broken.IsOpened());
        broken.Write(wxS("{"));
    }
    frame->Destroy();
    RunLoopUntilIdle();
    PlannerPaths paths;
    paths.ownCatalogue = name;
    frame = new PlannerFrame(paths);
    frame->Show();
    ASSERT_TRUE(RunLoopUntil([this] { return frame->IsShownOnScreen(); }, 10000));
    RunLoopUntilLaidOut(frame);

    wxWindow* bar = frame->FindWindow(kIdInfoBar);
    ASSERT_TRUE(bar && bar->IsShown());
    const wxString whole = frame->CatalogueNotice();
    ASSERT_NE(whole.Find(wxString(wxS('d'), 180)), wxNOT_FOUND);
    EXPECT_EQ(bar->GetToolTipText(), whole);
    GtkLabel* label = nullptr;
    GtkWidget* close = nullptr;
    EachWidget(static_cast<GtkWidget*>(bar->GetHandle()), [&](GtkWidget* widget) {
        if (!label && GTK_IS_LABEL(widget) && std::string(gtk_label_get_text(GTK_LABEL(widget))).size() > 40)
            label = GTK_LABEL(widget);
        if (!close && GTK_IS_BUTTON(widget))
            close = widget;
    });
    ASSERT_NE(label, nullptr);
    ASSERT_NE(close, nullptr);
    const std::string shown = gtk_label_get_text(label);
    EXPECT_LT(shown.size(), whole.utf8_string().size()) << shown;
    EXPECT_TRUE(shown.find("\u2026") != std::string::npos || shown.find("...") != std::string::npos) << shown;
    EXPECT_EQ(pango_layout_get_line_count(gtk_label_get_layout(label)), 1) << shown;
    int width = 0;
    int height = 0;
    pango_layout_get_pixel_size(gtk_label_get_layout(label), &width, &height);
    EXPECT_GE(gtk_widget_get_allocated_width(GTK_WIDGET(label)), width) << shown;
    EXPECT_TRUE(gtk_widget_get_mapped(close));
    EXPECT_TRUE(ClientArea().Contains(AreaIn(close, Window())))
        << "Close at " << Describe(AreaIn(close, Window())) << " outside " << Describe(ClientArea());
    wxRemoveFile(name);
    wxFileName::Rmdir(folder);
}

// The window's icon from the icons beside the program, as installed or in the build tree:
// the About box shows it rather than a missing image.
TEST_F(PlannerFit, TheWindowHasTheProgramsIcon)
{
    EXPECT_GT(frame->GetIcons().GetIconCount(), 0u);
    EXPECT_TRUE(frame->GetIcon().IsOk());
}

} // namespace

namespace {

// My Disks laid out to its contents as it opens: a message that comes with a bad entry wraps
// within the dialog, beside its field, not in a column past the dialog's edge.
TEST_F(PlannerFit, MyDisksMessagesStayWithinTheDialog)
{
    const wxString file = wxFileName::CreateTempFileName(wxS("orvenly-fit-disks"));
    {
        wxFile disks(file, wxFile::write);
        ASSERT_TRUE(disks.IsOpened());
        disks.Write(wxS(R"({"disks": [{"name": "18TB SATA", "class": "SATA", "raw_gb": 18000, )"
                        R"("base2_gb": 16763.8, "right_sized_gb": 16704}]})"));
    }
    const CatalogueInUse own = LoadCatalogue(file.utf8_string(), false);
    ASSERT_FALSE(own.error);
    auto* editor = new DiskEditor(frame, file.utf8_string(), own.entries, own.error);
    editor->Show();
    ASSERT_TRUE(RunLoopUntil([&] { return editor->IsShownOnScreen(); }, 10000));
    for (const auto& [id, typed] : {std::pair<int, const char*>{kIdEditorRaw, "a lot"},
                                    {kIdEditorRightSized, "50000"}, {kIdEditorName, ""}}) {
        SCOPED_TRACE(typed);
        auto* field = dynamic_cast<wxTextCtrl*>(editor->FindWindow(id));
        ASSERT_NE(field, nullptr);
        const wxString good = field->GetValue();
        field->SetValue(wxString::FromUTF8(typed));
        RunLoopUntilLaidOut(editor);
        const wxRect client(wxPoint(0, 0), editor->GetClientSize());
        int shown = 0;
        for (wxWindow* child : editor->GetChildren()) {
            auto* message = dynamic_cast<FieldMessage*>(child);
            if (!message || message->Text().empty())
                continue;
            ++shown;
            EXPECT_TRUE(client.Contains(message->GetRect()))
                << "\"" << message->Text() << "\" at " << Describe(message->GetRect()) << " past "
                << Describe(client);
        }
        EXPECT_GE(shown, 1);
        field->SetValue(good);
    }
    editor->Destroy();
    RunLoopUntilIdle();
    wxRemoveFile(file);
}

} // namespace

namespace {

// The pane under the table as the user left it, and its page, at the next start: where the
// window still has room for it.
TEST_F(PlannerFit, TheSashAndThePageAreKeptForTheNextStart)
{
    auto* splitter = dynamic_cast<wxSplitterWindow*>(frame->FindWindow(kIdSplitter));
    ASSERT_TRUE(splitter && splitter->IsSplit());
    const int total = splitter->GetClientSize().y;
    const int wanted = total / 2;
    splitter->SetSashPosition(total - wanted - splitter->GetSashSize());
    frame->ResultPages()->SetSelection(1);
    RunLoopUntilLaidOut(frame);
    const int left = total - splitter->GetSashPosition() - splitter->GetSashSize();
    frame->Close(true);
    RunLoopUntilIdle();

    PlannerPaths paths;
    paths.ownCatalogue = wxS("/nonexistent/disks.json");
    frame = new PlannerFrame(paths);
    frame->Show();
    ASSERT_TRUE(RunLoopUntil([this] { return frame->IsShownOnScreen(); }, 10000));
    RunLoopUntilLaidOut(frame);
    splitter = dynamic_cast<wxSplitterWindow*>(frame->FindWindow(kIdSplitter));
    ASSERT_TRUE(splitter && splitter->IsSplit());
    EXPECT_NEAR(splitter->GetClientSize().y - splitter->GetSashPosition() - splitter->GetSashSize(), left, 2);
    EXPECT_EQ(frame->ResultPages()->GetSelection(), 1);
}

} // namespace
