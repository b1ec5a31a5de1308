/*
 * Plays one scripted talk from a fixed table of steps, handed to the talk scene base through
 * kScript, so the class adds no running logic of its own. A speaker's balloon is opened and waited
 * for before its page appears, and a Button step with a close flag puts it away before the other
 * speaker's opens.
 */
#include "game/stage6/CGCmpSt6Conversation1.h"

#include <iterator>
#include <new>

namespace {

using T = CGCmpTalkScene;

// Inside the enemy's machine, the radio fading.
constexpr T::CStep kSteps[] = {
    T::Begin(),
    T::EnterFace(T::FACE_A, T::FACE_KORUNE, 0, 0, 128),
    T::WaitFace(T::FACE_A),
    T::Open(T::BALLOON_C),
    T::WaitBalloon(T::BALLOON_C),
    T::Page(T::BALLOON_C, "ここがヴォルマーの機械の中……。", "壁一面に、", "映像の板が浮かんでる。"),
    T::Button(),
    T::Page(T::BALLOON_C, "電波が乱れてる。", "通信もいつまで持つか", "わからないわ。"),
    T::Button(T::CLOSE_C),
    T::Open(T::BALLOON_A),
    T::WaitBalloon(T::BALLOON_A),
    T::Page(T::BALLOON_A, "大丈夫。", "声が聞こえなくても、平気。"),
    T::Button(T::CLOSE_A),
    T::Open(T::BALLOON_C),
    T::WaitBalloon(T::BALLOON_C),
    T::Page(T::BALLOON_C, "機械の心臓部は最深部よ。", "そこを壊せば、", "すべて止まるはず。"),
    T::Button(T::CLOSE_C),
    T::Open(T::BALLOON_A),
    T::WaitBalloon(T::BALLOON_A),
    T::Page(T::BALLOON_A, "最深部、だね。", "了解。"),
    T::Button(),
    T::Page(T::BALLOON_A, "テリラ、管制のみんな、", "待っててね。", "すぐに終わらせてくる。"),
    T::Button(T::CLOSE_A),
    T::Open(T::BALLOON_A),
    T::BalloonPattern(T::BALLOON_A, T::PATTERN_N_FLASH),
    T::WaitBalloon(T::BALLOON_A),
    T::Page(T::BALLOON_A, "これが最後の出撃！", "コルネ、行きます！"),
    T::Button(),
    T::Leave(),
    T::End(),
};

// The step count comes from the array itself, so steps can be added or removed without a second
// edit.
const T::CScript kScript = {
    {&T::KIND_UPPER, &T::KIND_LOWER, &T::KIND_RADIO}, kSteps, static_cast<int>(std::size(kSteps))};

}  // namespace

CGCmpSt6Conversation1::CGCmpSt6Conversation1() : CGCmpTalkScene(&kScript) {}

CGCmpSt6Conversation1::~CGCmpSt6Conversation1() = default;

// A failed nothrow allocation gives null, which is passed on to StartScene; its result is the
// return value.
int CGCmpSt6Conversation1::Start(CGStage* pStage) {
  return StartScene(new (std::nothrow) CGCmpSt6Conversation1(), pStage, "CGCmpSt6Conversation1");
}
