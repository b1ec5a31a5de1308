/*
 * Plays the talk that CGStage5 starts at event step 29, once the castle boss has been out long
 * enough, and waits out at step 30. Balloons C and A speak in turn, twice each, and each closes
 * before the other opens.
 */
#include "game/stage5/CGCmpSt5Conversation4.h"

#include <iterator>
#include <new>

namespace {

using T = CGCmpTalkScene;

// The last guardian at the castle gate.
constexpr T::CStep kSteps[] = {
    T::Begin(),
    T::EnterFace(T::FACE_A, T::FACE_KORUNE, 0, 0, 128),
    T::WaitFace(T::FACE_A),
    T::Open(T::BALLOON_C),
    T::WaitBalloon(T::BALLOON_C),
    T::Page(T::BALLOON_C, "最後の守護機よ。", "城の門を守ってる。", "これを越えれば本拠地だわ。"),
    T::Button(T::CLOSE_C),
    T::Open(T::BALLOON_A),
    T::WaitBalloon(T::BALLOON_A),
    T::Page(T::BALLOON_A, "もう少しだね。", "みんなのためにも。"),
    T::Button(T::CLOSE_A),
    T::Open(T::BALLOON_C),
    T::WaitBalloon(T::BALLOON_C),
    T::Page(T::BALLOON_C, "コルネ、あなたならできる。", "信じてるわ。"),
    T::Button(T::CLOSE_C),
    T::Open(T::BALLOON_A),
    T::BalloonPattern(T::BALLOON_A, T::PATTERN_N_FLASH),
    T::WaitBalloon(T::BALLOON_A),
    T::Page(T::BALLOON_A, "まかせて！", "一気に突破する！"),
    T::Button(),
    T::Leave(),
    T::End(),
};

// The flash pattern is set on A's second opening, before its balloon is waited for, and is not set
// back, since that page is the last before Leave.
const T::CScript kScript = {
    {&T::KIND_UPPER, &T::KIND_LOWER, &T::KIND_RADIO}, kSteps, static_cast<int>(std::size(kSteps))};

}  // namespace

CGCmpSt5Conversation4::CGCmpSt5Conversation4() : CGCmpTalkScene(&kScript) {}

CGCmpSt5Conversation4::~CGCmpSt5Conversation4() = default;

int CGCmpSt5Conversation4::Start(CGStage* pStage) {
  return StartScene(new (std::nothrow) CGCmpSt5Conversation4(), pStage, "CGCmpSt5Conversation4");
}
