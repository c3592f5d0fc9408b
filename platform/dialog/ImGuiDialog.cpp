#include "platform/dialog/ImGuiDialog.h"

#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#include <SDL_opengl.h>
#endif
#include <imgui.h>
#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>
#include <unistd.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstring>

#include "platform/services/text/WideText.h"
#include "platform/dialog/DialogFont.h"
#include "platform/sdl/MessageBox.h"
#ifdef __EMSCRIPTEN__
#include "platform/web/WebCanvas.h"
#endif

namespace platform {

namespace {

// Dialog units of a closed drop-down list and of a check box row: what a dialog of the classic kind
// gives them with its font.
constexpr float listHeightUnits = 12, checkHeightUnits = 10;

const ControlTemplate* controlOf(const DialogTemplate& t, int id) {
    for (const ControlTemplate& c : t.controls)
        if (c.id == id && id >= 0) return &c;
    return nullptr;
}

bool isButtonOrBox(const ControlTemplate* c) {
    return c && (c->kind == ControlKind::checkBox || c->kind == ControlKind::pushButton ||
                 c->kind == ControlKind::defaultButton);
}

// The font's pixel height for its point size on this screen: the em at the screen's density and the
// face's own leading above and below it.
float fontPixels(int points) {
    float dpi = 96;
    float diagonal = 0, horizontal = 0, vertical = 0;
    if (SDL_GetDisplayDPI(0, &diagonal, &horizontal, &vertical) == 0 && vertical > 0) dpi = std::clamp(vertical, 96.0f, 288.0f);
    return std::round(static_cast<float>(points) * dpi / 72.0f * 1.2f);
}

void loadFont(const DialogTemplate& t) {
    ImGuiIO& io = ImGui::GetIO();
    float pixels = fontPixels(t.fontPoints);
    std::string file = dialogFontFile(narrow(t.font));
    if (!file.empty() && access(file.c_str(), R_OK) == 0 && io.Fonts->AddFontFromFileTTF(file.c_str(), pixels) &&
        io.Fonts->Build())
        return;
    // ImGui's own bitmap face, scaled to the same height.
    io.Fonts->Clear();
    ImFontConfig config;
    config.SizePixels = pixels;
    io.Fonts->AddFontDefault(&config);
    io.Fonts->Build();
}

// The dotted frame that marks the control the keyboard acts on.
void dottedFrame(ImDrawList* drawing, ImVec2 min, ImVec2 max, ImU32 colour) {
    auto dots = [&](ImVec2 from, ImVec2 step, float length) {
        for (float at = 0; at < length; at += 2)
            drawing->AddRectFilled(ImVec2(from.x + step.x * at, from.y + step.y * at),
                                   ImVec2(from.x + step.x * at + 1, from.y + step.y * at + 1), colour);
    };
    dots(min, ImVec2(1, 0), max.x - min.x);
    dots(ImVec2(min.x, max.y - 1), ImVec2(1, 0), max.x - min.x);
    dots(min, ImVec2(0, 1), max.y - min.y);
    dots(ImVec2(max.x - 1, min.y), ImVec2(0, 1), max.y - min.y);
}

}  // namespace

ImGuiDialog::ImGuiDialog(const DialogTemplate& t, DialogProcedure procedure) : Dialog(t, procedure) {
    ImGuiContext* made = ImGui::CreateContext();
    ImGui::SetCurrentContext(made);
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;
    io.LogFilename = nullptr;
    // The pointer's look belongs to the windowing layer: shown over the dialog, hidden over the application.
    io.ConfigFlags |= ImGuiConfigFlags_NoMouseCursorChange;
    loadFont(t);

    // The dialog's base units, as the classic dialogs measure them: the average width of the 52
    // letters and the height of the font.
    ImFont* font = io.Fonts->Fonts[0];
    const char* letters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    cellWidth = font->CalcTextSizeA(font->FontSize, FLT_MAX, 0, letters).x / 52;
    cellHeight = font->FontSize;

    ImGui::StyleColorsLight();
    ImGuiStyle& style = ImGui::GetStyle();
    style.WindowPadding = ImVec2(0, 0);
    style.WindowBorderSize = 0;
    style.FrameBorderSize = 1;
    style.FramePadding = ImVec2(unitX(2), std::max(0.0f, (unitY(listHeightUnits) - cellHeight) / 2));
    style.Colors[ImGuiCol_WindowBg] = ImVec4(0.94f, 0.94f, 0.94f, 1);
    // A dropped-down list covers the controls below it: opaque, or their labels show through its rows.
    // (The dialog window as a whole keeps the opacity it is given.)
    style.Colors[ImGuiCol_PopupBg] = ImVec4(1, 1, 1, 1);

    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
#ifdef __EMSCRIPTEN__
    // The page's one canvas and its context, shared with the application; GLSL ES for WebGL 2.
    window = web::canvasWindow();
    gl = web::canvasContext();
    const char* glsl = "#version 300 es";
    if (!window || !gl || !ImGui_ImplSDL2_InitForOpenGL(window, gl)) {
        window = nullptr;
        gl = nullptr;
        ImGui::DestroyContext(made);
        return;
    }
#else
    const char* glsl = "#version 330 core";
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    // Above a full-screen application window.
    window = SDL_CreateWindow(narrow(t.caption).c_str(), static_cast<int>(unitX(t.x)), static_cast<int>(unitY(t.y)),
                              static_cast<int>(std::round(unitX(t.width))), static_cast<int>(std::round(unitY(t.height))),
                              SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN | SDL_WINDOW_ALWAYS_ON_TOP);
    if (window) gl = SDL_GL_CreateContext(window);
    if (!gl || SDL_GL_MakeCurrent(window, gl) != 0 || !ImGui_ImplSDL2_InitForOpenGL(window, gl)) {
        if (gl) SDL_GL_DeleteContext(gl);
        if (window) SDL_DestroyWindow(window);
        gl = nullptr;
        window = nullptr;
        ImGui::DestroyContext(made);
        return;
    }
#endif
    if (!ImGui_ImplOpenGL3_Init(glsl)) {
        ImGui_ImplSDL2_Shutdown();
        releaseWindow();
        gl = nullptr;
        window = nullptr;
        ImGui::DestroyContext(made);
        return;
    }
    // Drawn only when something changed: no need to wait for the screen's refresh.
#ifndef __EMSCRIPTEN__
    SDL_GL_SetSwapInterval(0);
#endif
    context = made;
}

ImGuiDialog::~ImGuiDialog() {
    if (!context) return;
    ImGui::SetCurrentContext(context);
    SDL_GL_MakeCurrent(window, gl);
    ImGui_ImplOpenGL3_Shutdown();
    ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext(context);
    releaseWindow();
}

void ImGuiDialog::releaseWindow() {
#ifndef __EMSCRIPTEN__
    // The canvas and its context stay for the application.
    SDL_GL_MakeCurrent(window, nullptr);
    SDL_GL_DeleteContext(gl);
    SDL_DestroyWindow(window);
#endif
}

void ImGuiDialog::start() {
    open();
    SDL_ShowWindow(window);
    SDL_RaiseWindow(window);
    // A dialog the user asked for takes the keyboard, also where no window manager hands it over.
    SDL_SetWindowInputFocus(window);
}

void ImGuiDialog::setOpacity(std::uint8_t alpha) {
    Dialog::setOpacity(alpha);
    // Refused where the window system cannot blend windows; the dialog is then opaque.
    if (window) SDL_SetWindowOpacity(window, alpha / 255.0f);
}

void ImGuiDialog::messageBox(const wchar_t* text, const wchar_t* caption) {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver || std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0) return;
    showMessageBox(SDL_MESSAGEBOX_ERROR, narrow(caption).c_str(), narrow(text).c_str(), window);
}

void ImGuiDialog::take(const SDL_Event& event) {
    if (!context) return;
    Uint32 id = 0;
    switch (event.type) {
        case SDL_WINDOWEVENT: id = event.window.windowID; break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: id = event.key.windowID; break;
        case SDL_TEXTINPUT: id = event.text.windowID; break;
        case SDL_MOUSEMOTION: id = event.motion.windowID; break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: id = event.button.windowID; break;
        case SDL_MOUSEWHEEL: id = event.wheel.windowID; break;
        default: return;
    }
    if (id != SDL_GetWindowID(window)) return;
    if (event.type == SDL_KEYDOWN) {
        keys.push_back(event.key);
        return;
    }
    if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_CLOSE) {
        actions.push_back({Action::cancel, cancelId});
        return;
    }
    ImGui::SetCurrentContext(context);
    ImGui_ImplSDL2_ProcessEvent(&event);
    changed = true;
}

bool ImGuiDialog::handleInput() {
    bool acted = changed || !keys.empty() || !actions.empty();
    changed = false;
    while (!keys.empty() && !ended()) {
        SDL_KeyboardEvent event = keys.front();
        keys.pop_front();
        key(event);
    }
    while (!actions.empty() && !ended()) {
        Action a = actions.front();
        actions.pop_front();
        switch (a.kind) {
            case Action::focus: focusOn(a.id); break;
            case Action::choose: choose(a.id, a.position); break;
            case Action::press: press(a.id); break;
            case Action::cancel: cancel(); break;
        }
    }
    return acted;
}

void ImGuiDialog::key(const SDL_KeyboardEvent& event) {
    SDL_Keycode sym = event.keysym.sym;
    bool enterOrEscape = sym == SDLK_RETURN || sym == SDLK_KP_ENTER || sym == SDLK_ESCAPE;
    if (enterOrEscape && droppedList >= 0) {
        closeDroppedList = true;
        return;
    }
    constexpr int far = 1 << 20;
    switch (sym) {
        case SDLK_TAB: tab((event.keysym.mod & KMOD_SHIFT) != 0); return;
        case SDLK_UP:
        case SDLK_LEFT: moveSelection(-1); return;
        case SDLK_DOWN:
        case SDLK_RIGHT: moveSelection(+1); return;
        case SDLK_PAGEUP: moveSelection(-8); return;
        case SDLK_PAGEDOWN: moveSelection(+8); return;
        case SDLK_HOME: moveSelection(-far); return;
        case SDLK_END: moveSelection(+far); return;
        case SDLK_RETURN:
        case SDLK_KP_ENTER: enter(); return;
        case SDLK_ESCAPE: cancel(); return;
        case SDLK_SPACE:
            if (isButtonOrBox(controlOf(dialogTemplate(), focus()))) press(focus());
            return;
        default:
            if (sym > ' ' && sym < 127 && !(event.keysym.mod & (KMOD_CTRL | KMOD_ALT | KMOD_GUI)))
                typeAhead(static_cast<wchar_t>(sym));
            return;
    }
}

void ImGuiDialog::draw() {
    ImGui::SetCurrentContext(context);
    SDL_GL_MakeCurrent(window, gl);
    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    // The pointer from the window's own motion events: the backend asks for the desktop-wide position,
    // which some X servers (a virtual one driven by test input) do not keep up to date.
    int x = 0, y = 0;
    SDL_GetMouseState(&x, &y);
    ImGui::GetIO().MousePos = SDL_GetMouseFocus() == window ? ImVec2(static_cast<float>(x), static_cast<float>(y))
                                                            : ImVec2(-FLT_MAX, -FLT_MAX);
    // Two frames within one tick of a coarse clock (a browser's) would give no time between them, which
    // Dear ImGui refuses with an abort.
    if (ImGui::GetIO().DeltaTime <= 0.0f) ImGui::GetIO().DeltaTime = 1.0f / 1000.0f;
    ImGui::NewFrame();
#ifdef __EMSCRIPTEN__
    // On the application's canvas the dialog keeps its own size, in the middle.
    const ImVec2 canvas = ImGui::GetIO().DisplaySize;
    const ImVec2 size(std::min(canvas.x, std::round(unitX(dialogTemplate().width))),
                      std::min(canvas.y, std::round(unitY(dialogTemplate().height))));
    ImGui::SetNextWindowPos(ImVec2(std::floor((canvas.x - size.x) / 2), std::floor((canvas.y - size.y) / 2)));
    ImGui::SetNextWindowSize(size);
    const ImVec4 background(0.2f, 0.2f, 0.2f, 1);
#else
    ImGui::SetNextWindowPos(ImVec2(0, 0));
    ImGui::SetNextWindowSize(ImGui::GetIO().DisplaySize);
    const ImVec4 background = ImGui::GetStyle().Colors[ImGuiCol_WindowBg];
#endif
    ImGui::Begin("##dialog", nullptr,
                 ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoSavedSettings |
                     ImGuiWindowFlags_NoBringToFrontOnFocus);
    int dropped = -1;
    for (const ControlTemplate& c : dialogTemplate().controls) drawControl(c, dropped);
    ImGui::End();
    droppedList = dropped;
    closeDroppedList = false;
    ImGui::Render();

    int width = 0, height = 0;
    SDL_GL_GetDrawableSize(window, &width, &height);
#ifdef __EMSCRIPTEN__
    // The application's device may have left its own framebuffer bound on the shared context.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
#endif
    glViewport(0, 0, width, height);
    glClearColor(background.x, background.y, background.z, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
    SDL_GL_SwapWindow(window);
#ifdef __EMSCRIPTEN__
    web::framePresented();
#endif
}

void ImGuiDialog::drawControl(const ControlTemplate& c, int& dropped) {
    ImGui::PushID(&c);
    ImVec2 at(unitX(static_cast<float>(c.x)), unitY(static_cast<float>(c.y)));
    ImVec2 size(unitX(static_cast<float>(c.width)), unitY(static_cast<float>(c.height)));
    ImGui::SetCursorPos(at);
    bool on = c.id < 0 || enabled(c.id);
    ImGui::BeginDisabled(!on);
    switch (c.kind) {
        case ControlKind::label: ImGui::TextUnformatted(narrow(c.text).c_str()); break;
        case ControlKind::dropDownList:
            if (drawList(c, size.x, size.y)) dropped = c.id;
            size.y = ImGui::GetFrameHeight();
            break;
        case ControlKind::checkBox: {
            ImGui::PushStyleVar(ImGuiStyleVar_FramePadding,
                                ImVec2(unitX(1), std::max(0.0f, (unitY(checkHeightUnits) - cellHeight) / 2)));
            bool ticked = checked(c.id);
            if (ImGui::Checkbox(narrow(c.text).c_str(), &ticked)) actions.push_back({Action::press, c.id});
            ImGui::PopStyleVar();
            break;
        }
        case ControlKind::pushButton:
        case ControlKind::defaultButton:
            if (ImGui::Button(narrow(c.text).c_str(), size)) actions.push_back({Action::press, c.id});
            break;
    }
    ImGui::EndDisabled();

    ImVec2 origin = ImGui::GetWindowPos();
    ImVec2 min(origin.x + at.x, origin.y + at.y), max(min.x + size.x, min.y + size.y);
    ImDrawList* drawing = ImGui::GetWindowDrawList();
    ImU32 frame = ImGui::GetColorU32(ImGuiCol_Text);
    // The default button's heavier frame, and a frame around the control the keyboard acts on.
    if (c.kind == ControlKind::defaultButton && on) drawing->AddRect(min, max, frame, 0, 0, 2);
    if (c.id >= 0 && c.id == focus()) dottedFrame(drawing, ImVec2(min.x - 3, min.y - 3), ImVec2(max.x + 3, max.y + 3), frame);
    ImGui::PopID();
}

bool ImGuiDialog::drawList(const ControlTemplate& c, float width, float droppedHeight) {
    int selected = selection(c.id);
    std::string preview = selected >= 0 ? narrow(text(c.id, selected)) : std::string();
    ImGui::SetNextItemWidth(width);
    float rows = std::max(droppedHeight - ImGui::GetFrameHeight(), 3 * ImGui::GetTextLineHeightWithSpacing());
    ImGui::SetNextWindowSizeConstraints(ImVec2(width, 0), ImVec2(width, rows));
    if (!ImGui::BeginCombo("##list", preview.c_str())) return false;
    bool opening = droppedList != c.id;
    // Opened by a click: the list has the focus now.
    if (opening) actions.push_back({Action::focus, c.id});
    if (closeDroppedList) ImGui::CloseCurrentPopup();
    for (int i = 0, n = count(c.id); i < n; ++i) {
        ImGui::PushID(i);
        if (ImGui::Selectable(narrow(text(c.id, i)).c_str(), i == selected)) actions.push_back({Action::choose, c.id, i});
        if (i == selected && opening) ImGui::SetScrollHereY();
        ImGui::PopID();
    }
    ImGui::EndCombo();
    return true;
}

}  // namespace platform
