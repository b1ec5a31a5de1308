/*
 * Plays a two-speaker talk from a fixed step table that the talk scene base runs. Both faces enter
 * and are waited for before the first balloon opens, and the speakers then alternate, each balloon
 * closed before the other's opens. FACE_B leaves partway through, after which the remaining pages
 * belong to BALLOON_A alone. Start is the way in: it makes the scene and hands it to the stage.
 */
#include "game/stage6/CGCmpSt6Conversation2.h"

#include <iterator>
#include <new>

namespace {

using T = CGCmpTalkScene;

// The enemy commander wakes the last guardian and leaves the heroine to face it.
constexpr T::CStep kSteps[] = {
    T::Begin(),
    T::EnterFace(T::FACE_B, T::FACE_OTOKO, T::FROM_RIGHT | T::MIRRORED | T::X_FROM_EDGE, 130, 91),
    T::EnterFace(T::FACE_A, T::FACE_KORUNE, 0, 0, 128),
    T::WaitFace(T::FACE_B),
    T::WaitFace(T::FACE_A),
    T::Open(T::BALLOON_B),
    T::WaitBalloon(T::BALLOON_B),
    T::Page(T::BALLOON_B, "よくぞここまで来た。", "だが、この機械は", "もう止まらん。"),
    T::Button(),
    T::Page(T::BALLOON_B, "空も街も、", "すべてわたしのものになる。"),
    T::Button(T::CLOSE_B),
    T::Open(T::BALLOON_A),
    T::WaitBalloon(T::BALLOON_A),
    T::Page(T::BALLOON_A, "そんなこと、", "させないよ！"),
    T::Button(T::CLOSE_A),
    T::FaceScale(T::FACE_B, 1),
    T::Open(T::BALLOON_B),
    T::WaitBalloon(T::BALLOON_B),
    T::Page(T::BALLOON_B, "ならば見せてやろう。", "この機械の心臓、", "最強の守護機をな。"),
    T::Button(),
    T::Page(T::BALLOON_B, "学園も、街も、お前も、", "所詮はわたしの", "手のひらの上だ。"),
    T::Button(T::CLOSE_B),
    T::Open(T::BALLOON_A),
    T::BalloonPattern(T::BALLOON_A, T::PATTERN_N_FLASH),
    T::WaitBalloon(T::BALLOON_A),
    T::Page(T::BALLOON_A, "誰もあなたのものじゃない！", "わたしたちは自由だよ！"),
    T::Button(T::CLOSE_A),
    T::Open(T::BALLOON_B),
    T::WaitBalloon(T::BALLOON_B),
    T::Page(T::BALLOON_B, "ふん、吠えるがいい。", "さらばだ、小娘。"),
    T::Button(T::CLOSE_B),
    T::LeaveFace(T::FACE_B),
    T::Open(T::BALLOON_A),
    T::WaitBalloon(T::BALLOON_A),
    T::Page(T::BALLOON_A, "待ちなさい！", "……逃げた。", "でも、あれが守護機……。"),
    T::Button(),
    T::Page(T::BALLOON_A, "大きい。", "でも、怖くない。"),
    T::Button(T::CLOSE_A),
    T::Open(T::BALLOON_A),
    T::WaitBalloon(T::BALLOON_A),
    T::Page(T::BALLOON_A, "テリラ、みんな、", "力を貸して。"),
    T::Button(),
    T::Page(T::BALLOON_A, "これで、全部終わらせる！", "いっけえええ！"),
    T::Button(),
    T::Leave(),
    T::End(),
};

// The third balloon kind is null because no step in the table uses BALLOON_C; a step that opened
// it would need a kind here first. The count follows the array.
const T::CScript kScript = {
    {&T::KIND_UPPER, &T::KIND_RIGHT_NEAR, nullptr}, kSteps, static_cast<int>(std::size(kSteps))};

}  // namespace

CGCmpSt6Conversation2::CGCmpSt6Conversation2() : CGCmpTalkScene(&kScript) {}

CGCmpSt6Conversation2::~CGCmpSt6Conversation2() = default;

// The nothrow allocation may give null, which StartScene receives as it is; its result tells the
// caller whether the scene was started.
int CGCmpSt6Conversation2::Start(CGStage* pStage) {
  return StartScene(new (std::nothrow) CGCmpSt6Conversation2(), pStage, "CGCmpSt6Conversation2");
}
