/*
 * Holds a conversation as a constant table of steps and starts a scene that plays it. The usual
 * round is open a balloon, wait for it, show a page and wait for the button. A button step without
 * a close flag keeps the balloon for the next page. Start hands the new scene to the stage, whose
 * script waits until the scene moves it on.
 */
#include "game/stage3/CGCmpSt3Conversation1.h"

#include <iterator>
#include <new>

namespace {

using T = CGCmpTalkScene;

// The swarm has moved into the city and raised a tower overnight.
constexpr T::CStep kSteps[] = {
    T::Begin(),
    T::EnterFace(T::FACE_A, T::FACE_KORUNE, 0, 0, 128),
    T::WaitFace(T::FACE_A),
    T::Open(T::BALLOON_C),
    T::WaitBalloon(T::BALLOON_C),
    T::Page(T::BALLOON_C, "コルネ、灯台の奪還は成功よ。", "でも、群れは街へ移ったわ。"),
    T::Button(),
    T::Page(T::BALLOON_C, "眠らない街の真ん中に、", "機械の塔が建ってる。"),
    T::Button(T::CLOSE_C),
    T::Open(T::BALLOON_A),
    T::WaitBalloon(T::BALLOON_A),
    T::Page(T::BALLOON_A, "塔……？"),
    T::Button(T::CLOSE_A),
    T::Open(T::BALLOON_C),
    T::WaitBalloon(T::BALLOON_C),
    T::Page(T::BALLOON_C, "一晩で建ったらしいの。", "群れの巣かもしれない。"),
    T::Button(T::CLOSE_C),
    T::Open(T::BALLOON_A),
    T::WaitBalloon(T::BALLOON_A),
    T::Page(T::BALLOON_A, "ネオンの明かりに紛れて、", "敵が隠れてるってことだね。"),
    T::Button(),
    T::Page(T::BALLOON_A, "あやしすぎる。"),
    T::Button(T::CLOSE_A),
    T::Open(T::BALLOON_C),
    T::Page(T::BALLOON_C, "テリラから伝言。", "無茶はするな、だって。"),
    T::WaitBalloon(T::BALLOON_C),
    T::Button(),
    T::Page(T::BALLOON_C, "素直じゃないわね、あの子。", "でも、心配してるのよ。"),
    T::Button(T::CLOSE_C),
    T::Open(T::BALLOON_A),
    T::WaitBalloon(T::BALLOON_A),
    T::Page(T::BALLOON_A, "……うん、ありがとう。"),
    T::Button(T::CLOSE_A),
    T::Open(T::BALLOON_C),
    T::WaitBalloon(T::BALLOON_C),
    T::Page(T::BALLOON_C, "ビルの谷間は風が強いわ。", "低く飛びすぎないで。"),
    T::Button(),
    T::Page(T::BALLOON_C, "塔の心臓部を壊せば、", "群れは止まるはずよ。"),
    T::Button(T::CLOSE_C),
    T::Open(T::BALLOON_A),
    T::BalloonPattern(T::BALLOON_A, T::PATTERN_N_FLASH),
    T::WaitBalloon(T::BALLOON_A),
    T::Page(T::BALLOON_A, "よーし、", "まとめてかかってきなさい！"),
    T::Button(T::CLOSE_A),
    T::Open(T::BALLOON_A),
    T::WaitBalloon(T::BALLOON_A),
    T::Page(T::BALLOON_A, "塔の心臓部、", "わたしが叩いてくる。"),
    T::Button(),
    T::Page(T::BALLOON_A, "コルネ、行きます！"),
    T::Button(),
    T::Leave(),
    T::End(),
};

// The balloon kinds stand in the order A, B, C. This script opens A and C. The step count comes
// from the array, so steps can be added or removed without touching a number.
const T::CScript kScript = {
    {&T::KIND_UPPER, &T::KIND_LOWER, &T::KIND_RADIO}, kSteps, static_cast<int>(std::size(kSteps))};

}  // namespace

// The base receives the address of the script, which therefore has to be a static object that
// outlives the scene.
CGCmpSt3Conversation1::CGCmpSt3Conversation1() : CGCmpTalkScene(&kScript) {}

CGCmpSt3Conversation1::~CGCmpSt3Conversation1() = default;

int CGCmpSt3Conversation1::Start(CGStage* pStage) {
  return StartScene(new (std::nothrow) CGCmpSt3Conversation1(), pStage, "CGCmpSt3Conversation1");
}
