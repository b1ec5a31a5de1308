/*
 * Plays a talk with one speaker, which CGStage5 starts at event step 22 after the change to the
 * road and waits out at step 23. Both pages use the same open balloon A, with a button step after
 * each.
 */
#include "game/stage5/CGCmpSt5Conversation3.h"

#include <iterator>
#include <new>

namespace {

using T = CGCmpTalkScene;

// The heroine alone as the road comes up and the second guardian with it.
constexpr T::CStep kSteps[] = {
    T::Begin(),
    T::EnterFace(T::FACE_A, T::FACE_KORUNE, 0, 0, 128),
    T::WaitFace(T::FACE_A),
    T::Open(T::BALLOON_A),
    T::WaitBalloon(T::BALLOON_A),
    T::Page(T::BALLOON_A, "景色がまた変わった……。", "今度は街道の上？"),
    T::Button(),
    T::Page(T::BALLOON_A, "二体目、来る！"),
    T::Button(),
    T::Leave(),
    T::End(),
};

// The three balloon kinds are still given, though the steps open only balloon A.
const T::CScript kScript = {
    {&T::KIND_UPPER, &T::KIND_LOWER, &T::KIND_RADIO}, kSteps, static_cast<int>(std::size(kSteps))};

}  // namespace

CGCmpSt5Conversation3::CGCmpSt5Conversation3() : CGCmpTalkScene(&kScript) {}

CGCmpSt5Conversation3::~CGCmpSt5Conversation3() = default;

int CGCmpSt5Conversation3::Start(CGStage* pStage) {
  return StartScene(new (std::nothrow) CGCmpSt5Conversation3(), pStage, "CGCmpSt5Conversation3");
}
