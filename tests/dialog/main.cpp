// Runs the dialog tests inside a real wxWidgets application on the current X display.
// wx asserts become test failures, so a misuse of the toolkit never passes silently.

#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/init.h>
#include <wx/log.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>

namespace {

void FailOnAssert(const wxString& file, int line, const wxString& func, const wxString& cond,
                  const wxString& msg)
{
    ADD_FAILURE_AT(file.utf8_str().data(), line)
        << "wx assertion in " << func.utf8_str().data() << ": " << cond.utf8_str().data() << " "
        << msg.utf8_str().data();
}

} // namespace

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    // Simulated key presses need X11; Wayland would ignore them.
    setenv("GDK_BACKEND", "x11", 1);

    // To prove the dialog does not depend on it, the C library can be switched to a user's
    // locale first, as a program that adopts the desktop's locale would.
    if (const char* locale = std::getenv("ORVENLY_TEST_LOCALE")) {
        if (!std::setlocale(LC_ALL, locale)) {
            fprintf(stderr, "locale %s is not available\n", locale);
            return 2;
        }
    }

    wxApp::SetInstance(new wxApp);
    if (!wxEntryStart(argc, argv)) {
        fprintf(stderr, "cannot initialise wxWidgets (is DISPLAY set?)\n");
        return 2;
    }
    wxSetAssertHandler(FailOnAssert);
    wxLog::SetActiveTarget(new wxLogStderr);
    wxTheApp->CallOnInit();

    const int result = RUN_ALL_TESTS();

    wxEntryCleanup();
    return result;
}
