// main.cpp — the web page's program: the command line page.js made from the address,
// then the browser's main loop (main returns; the runtime stays alive).
#include <emscripten.h>

#include <string>
#include <vector>

#include "web/WebPage.h"

// JavaScript, kept out of the C++ formatter:
// clang-format off
EM_JS(void, pellowin_page_failed, (int status), {
    if (Module['pellowinExit']) Module['pellowinExit'](status);
});
// clang-format on

int main(int argc, char** argv) {
    const int status = pellowin::web::startPage(std::vector<std::string>(argv + 1, argv + argc));
    if (status != 0) pellowin_page_failed(status);
    return status;
}
