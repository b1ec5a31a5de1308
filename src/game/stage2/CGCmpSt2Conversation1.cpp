/*
 * Plays the opening talk of stage 2 from a fixed table of steps that the base scene runs. The
 * heroine is the sole face, while balloon C carries the control room's voice. Toward the end
 * balloon A closes and opens again with no other speaker in between: the flashing pattern is set
 * after one such opening, and the page that follows it gets a freshly opened balloon.
 */
#include "game/stage2/CGCmpSt2Conversation1.h"

#include <iterator>
#include <new>

namespace {

using T = CGCmpTalkScene;

// The control room sends the heroine after the swarm to the sea; someone leads it.
constexpr T::CStep kSteps[] = {
    T::Begin(),
    T::EnterFace(T::FACE_A, T::FACE_KORUNE, 0, 0, 128),
    T::WaitFace(T::FACE_A),
    T::Open(T::BALLOON_C),
    T::WaitBalloon(T::BALLOON_C),
    T::Page(T::BALLOON_C, "コルネ、機械群は海へ逃げたわ。", "沖の灯台を占拠したみたい。"),
    T::Button(),
    T::Page(T::BALLOON_C, "灯台を取り戻せば、", "船も安心して帰れるはず。"),
    T::Button(T::CLOSE_C),
    T::Open(T::BALLOON_A),
    T::WaitBalloon(T::BALLOON_A),
    T::Page(T::BALLOON_A, "テリラはどうしてる？", "ちゃんと休めてるかな。"),
    T::Button(T::CLOSE_A),
    T::Open(T::BALLOON_C),
    T::WaitBalloon(T::BALLOON_C),
    T::Page(T::BALLOON_C, "機体の修理中よ。", "終わったら、", "すぐに追いかけるって。"),
    T::Button(),
    T::Page(T::BALLOON_C, "それと、群れを操っている", "人物がいるらしいの。"),
    T::Button(T::CLOSE_C),
    T::Open(T::BALLOON_A),
    T::Page(T::BALLOON_A, "機械を操ってる人が", "いるってこと？"),
    T::WaitBalloon(T::BALLOON_A),
    T::Button(),
    T::Page(T::BALLOON_A, "……許せない。", "わたしが見つけてみせる。"),
    T::Button(T::CLOSE_A),
    T::Open(T::BALLOON_A),
    T::BalloonPattern(T::BALLOON_A, T::PATTERN_N_FLASH),
    T::WaitBalloon(T::BALLOON_A),
    T::Page(T::BALLOON_A, "学園のみんなを怖がらせて、", "ただじゃおかないんだから！"),
    T::Button(T::CLOSE_A),
    T::Open(T::BALLOON_A),
    T::WaitBalloon(T::BALLOON_A),
    T::Page(T::BALLOON_A, "よし、気持ちを切り替えて。", "まずは灯台から！"),
    T::Button(),
    T::Page(T::BALLOON_A, "コルネ、行きます！", "管制、援護お願い！"),
    T::Button(),
    T::Leave(),
    T::End(),
};

// The slots hold the kinds for balloons A, B and C in turn, and the step count follows the array.
const T::CScript kScript = {
    {&T::KIND_UPPER, &T::KIND_LOWER, &T::KIND_RADIO}, kSteps, static_cast<int>(std::size(kSteps))};

}  // namespace

CGCmpSt2Conversation1::CGCmpSt2Conversation1() : CGCmpTalkScene(&kScript) {}

CGCmpSt2Conversation1::~CGCmpSt2Conversation1() = default;

// The scene is allocated without throwing, so a lack of memory reaches StartScene as a null
// pointer.
int CGCmpSt2Conversation1::Start(CGStage* pStage) {
  return StartScene(new (std::nothrow) CGCmpSt2Conversation1(), pStage, "CGCmpSt2Conversation1");
}
