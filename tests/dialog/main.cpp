// Runs the dialog tests inside a real wxWidgets application, from within its main loop: on
// Windows simulated input reaches the controls only there. wx asserts become test failures, so
// a misuse of the toolkit never passes silently (and never waits for someone to close an alert).

#include "tests/dialog/NativeWidgets.h"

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

// Starts the tests once the main loop runs and ends the loop with their result.
class TestApp : public wxApp
{
public:
    bool OnInit() override
    {
        CallAfter([this] {
            result = RUN_ALL_TESTS();
            ExitMainLoop();
        });
        return true;
    }

    int OnRun() override
    {
        wxApp::OnRun();
        return result;
    }

private:
    int result = 1;
};

} // namespace

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    native::PrepareForSimulatedInput();

    // To prove the dialog does not depend on it, the C library can be switched to a user's
    // locale first, as a program that adopts the desktop's locale would.
    if (const char* locale = std::getenv("ORVENLY_TEST_LOCALE")) {
        if (!std::setlocale(LC_ALL, locale)) {
            fprintf(stderr, "locale %s is not available\n", locale);
            return 2;
        }
    }

    wxApp::SetInstance(new TestApp);
    if (!wxEntryStart(argc, argv)) {
        fprintf(stderr, "cannot initialise wxWidgets (is DISPLAY set?)\n");
        return 2;
    }
    wxSetAssertHandler(FailOnAssert);
    wxLog::SetActiveTarget(new wxLogStderr);

    int result = 2;
    if (wxTheApp->CallOnInit())
        result = wxTheApp->OnRun();
    wxTheApp->OnExit();
    wxEntryCleanup();
    return result;
}
