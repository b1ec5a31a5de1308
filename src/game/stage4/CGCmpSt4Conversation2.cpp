/*
 * Plays a three-voice conversation from a constant step table, with two faces on screen and a
 * third balloon that has no face. Each balloon is normally closed by its button step before
 * another speaker opens one. In the middle A and B are opened together, both are waited for, and
 * one button closes them through combined close flags.
 */
#include "game/stage4/CGCmpSt4Conversation2.h"

#include <iterator>
#include <new>

namespace {

using T = CGCmpTalkScene;

// The enemy commander comes back over the town in a new machine.
constexpr T::CStep kSteps[] = {
    T::Begin(),
    T::EnterFace(T::FACE_B, T::FACE_OTOKO, T::FROM_RIGHT | T::MIRRORED | T::X_FROM_EDGE, 130, 91),
    T::EnterFace(T::FACE_A, T::FACE_KORUNE, 0, 0, 128),
    T::WaitFace(T::FACE_B),
    T::WaitFace(T::FACE_A),
    T::Open(T::BALLOON_C),
    T::WaitBalloon(T::BALLOON_C),
    T::Page(T::BALLOON_C, "コルネ、強力な反応よ！", "ヴォルマーの新型機だわ！"),
    T::Button(T::CLOSE_C),
    T::Open(T::BALLOON_A),
    T::WaitBalloon(T::BALLOON_A),
    T::Page(T::BALLOON_A, "ヴォルマー！", "今度こそ逃がさない！"),
    T::Button(T::CLOSE_A),
    T::Open(T::BALLOON_B),
    T::WaitBalloon(T::BALLOON_B),
    T::Page(T::BALLOON_B, "しつこい小娘だ。", "この街ごと沈めてくれる。"),
    T::Button(T::CLOSE_B),
    T::Open(T::BALLOON_A),
    T::WaitBalloon(T::BALLOON_A),
    T::Page(T::BALLOON_A, "街のみんなを", "巻き込まないで！"),
    T::Button(T::CLOSE_A),
    T::FaceScale(T::FACE_B, 1),
    T::Open(T::BALLOON_B),
    T::Open(T::BALLOON_A),
    T::WaitBalloon(T::BALLOON_B),
    T::WaitBalloon(T::BALLOON_A),
    T::Page(T::BALLOON_B, "ならば、止めてみせろ！"),
    T::Page(T::BALLOON_A, "言われなくても！"),
    T::Button(T::CLOSE_A | T::CLOSE_B),
    T::Open(T::BALLOON_C),
    T::WaitBalloon(T::BALLOON_C),
    T::Page(T::BALLOON_C, "テリラも援護に向かってる。", "持ちこたえて！"),
    T::Button(T::CLOSE_C),
    T::Open(T::BALLOON_A),
    T::BalloonPattern(T::BALLOON_A, T::PATTERN_N_FLASH),
    T::WaitBalloon(T::BALLOON_A),
    T::Page(T::BALLOON_A, "大丈夫、", "ここで決めてみせる！"),
    T::Button(),
    T::Leave(),
    T::End(),
};

// All three balloon kinds are filled in, since the steps use A, B and C; the third is the radio
// voice.
const T::CScript kScript = {
    {&T::KIND_UPPER, &T::KIND_RIGHT_NEAR, &T::KIND_RADIO}, kSteps, static_cast<int>(std::size(kSteps))};

}  // namespace

CGCmpSt4Conversation2::CGCmpSt4Conversation2() : CGCmpTalkScene(&kScript) {}

CGCmpSt4Conversation2::~CGCmpSt4Conversation2() = default;

int CGCmpSt4Conversation2::Start(CGStage* pStage) {
  // Ownership of the new scene passes to StartScene at once, so no pointer is kept here for a
  // later delete.
  return StartScene(new (std::nothrow) CGCmpSt4Conversation2(), pStage, "CGCmpSt4Conversation2");
}
