/*
 * Plays the short exchange that CGStage5 starts at event step 14, just after the change to the
 * space scene, and waits out at step 15. Balloon C speaks once and closes, then balloon A answers
 * with two pages.
 */
#include "game/stage5/CGCmpSt5Conversation2.h"

#include <iterator>
#include <new>

namespace {

using T = CGCmpTalkScene;

// The first guardian comes back in its second form.
constexpr T::CStep kSteps[] = {
    T::Begin(),
    T::EnterFace(T::FACE_A, T::FACE_KORUNE, 0, 0, 128),
    T::WaitFace(T::FACE_A),
    T::Open(T::BALLOON_C),
    T::WaitBalloon(T::BALLOON_C),
    T::Page(T::BALLOON_C, "守護機が姿を変えたわ！", "第二形態よ！"),
    T::Button(T::CLOSE_C),
    T::Open(T::BALLOON_A),
    T::WaitBalloon(T::BALLOON_A),
    T::Page(T::BALLOON_A, "しぶといなあ。", "でも、動きは見えてる。"),
    T::Button(),
    T::Page(T::BALLOON_A, "これで終わりにする！", "いっけえ！"),
    T::Button(),
    T::Leave(),
    T::End(),
};

// A's balloon has no close step of its own; the table goes from its last button straight to Leave.
const T::CScript kScript = {
    {&T::KIND_UPPER, &T::KIND_LOWER, &T::KIND_RADIO}, kSteps, static_cast<int>(std::size(kSteps))};

}  // namespace

CGCmpSt5Conversation2::CGCmpSt5Conversation2() : CGCmpTalkScene(&kScript) {}

CGCmpSt5Conversation2::~CGCmpSt5Conversation2() = default;

int CGCmpSt5Conversation2::Start(CGStage* pStage) {
  return StartScene(new (std::nothrow) CGCmpSt5Conversation2(), pStage, "CGCmpSt5Conversation2");
}
