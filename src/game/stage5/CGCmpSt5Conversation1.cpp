/*
 * Holds the longest talk of stage 5 as a constant table of steps, which the shared talk scene
 * plays. The heroine's face comes in first, then balloons C and A take turns; each is opened and
 * waited for before its first page. CGStage5 starts the scene at event step 6 and stays at step 7
 * until the scene moves the script on.
 */
#include "game/stage5/CGCmpSt5Conversation1.h"

#include <iterator>
#include <new>

namespace {

using T = CGCmpTalkScene;

// The way to the enemy's home, through scenery that keeps changing.
constexpr T::CStep kSteps[] = {
    T::Begin(),
    T::EnterFace(T::FACE_A, T::FACE_KORUNE, 0, 0, 128),
    T::WaitFace(T::FACE_A),
    T::Open(T::BALLOON_C),
    T::WaitBalloon(T::BALLOON_C),
    T::Page(T::BALLOON_C, "コルネ、ついに見つけたわ。", "ヴォルマーの本拠地は", "砂嵐の向こうよ。"),
    T::Button(),
    T::Page(T::BALLOON_C, "途中で空間が歪んでる。", "荒野、宇宙、街道……", "景色が次々に変わるわ。"),
    T::Button(T::CLOSE_C),
    T::Open(T::BALLOON_A),
    T::WaitBalloon(T::BALLOON_A),
    T::Page(T::BALLOON_A, "景色が変わるって、", "どういうこと？"),
    T::Button(),
    T::Page(T::BALLOON_A, "まあいいや。", "何が来ても、", "撃ち落とすだけだよね。"),
    T::Button(T::CLOSE_A),
    T::Open(T::BALLOON_C),
    T::WaitBalloon(T::BALLOON_C),
    T::Page(T::BALLOON_C, "テリラは後方で待機中。", "補給の準備をしてるわ。", "必ず帰ってきてね。"),
    T::Button(T::CLOSE_C),
    T::Open(T::BALLOON_A),
    T::WaitBalloon(T::BALLOON_A),
    T::Page(T::BALLOON_A, "うん、約束する。", "みんなで帰ろう。"),
    T::Button(T::CLOSE_A),
    T::Open(T::BALLOON_C),
    T::WaitBalloon(T::BALLOON_C),
    T::Page(T::BALLOON_C, "この先には強力な守護機が", "三体いると見られてる。", "ひとつずつ確実にね。"),
    T::Button(T::CLOSE_C),
    T::Open(T::BALLOON_A),
    T::BalloonPattern(T::BALLOON_A, T::PATTERN_N_FLASH),
    T::WaitBalloon(T::BALLOON_A),
    T::Page(T::BALLOON_A, "三体でも百体でも、", "かかってこい！"),
    T::Button(),
    T::BalloonPattern(T::BALLOON_A, T::PATTERN_N_NORMAL),
    T::Page(T::BALLOON_A, "……なんてね。", "落ち着いて、", "ひとつずつ、だね。"),
    T::Button(),
    T::Leave(),
    T::End(),
};

// The step count is taken from the array, so steps can be added or removed without a second edit.
// A button step with a CLOSE value must come before the other speaker's balloon opens.
const T::CScript kScript = {
    {&T::KIND_UPPER, &T::KIND_LOWER, &T::KIND_RADIO}, kSteps, static_cast<int>(std::size(kSteps))};

}  // namespace

CGCmpSt5Conversation1::CGCmpSt5Conversation1() : CGCmpTalkScene(&kScript) {}

CGCmpSt5Conversation1::~CGCmpSt5Conversation1() = default;

int CGCmpSt5Conversation1::Start(CGStage* pStage) {
  // With nothrow a failed allocation gives a null pointer instead of an exception, and StartScene
  // receives it as it is.
  return StartScene(new (std::nothrow) CGCmpSt5Conversation1(), pStage, "CGCmpSt5Conversation1");
}
