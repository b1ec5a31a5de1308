/*
 * Plays the first talk of stage 1 from a fixed table of steps handed to the base scene. Balloon C
 * speaks without a face of its own, and at each change of speaker one balloon is closed before the
 * other opens. The last button step closes nothing; Leave and End follow it directly.
 */
#include "game/stage1/CGCmpSt1Conversation1.h"

#include <iterator>
#include <new>

namespace {

using T = CGCmpTalkScene;

// The control room calls the heroine in over the school grounds.
constexpr T::CStep kSteps[] = {
    T::Begin(),
    T::EnterFace(T::FACE_A, T::FACE_KORUNE, 0, 0, 128),
    T::WaitFace(T::FACE_A),
    T::Open(T::BALLOON_C),
    T::WaitBalloon(T::BALLOON_C),
    T::Page(T::BALLOON_C, "こちら管制。コルネ、聞こえる？", "学園の北、草原に機械群よ。"),
    T::Button(T::CLOSE_C),
    T::Open(T::BALLOON_A),
    T::WaitBalloon(T::BALLOON_A),
    T::Page(T::BALLOON_A, "聞こえてるよ。", "テリラの言ったとおりだね。"),
    T::Button(T::CLOSE_A),
    T::Open(T::BALLOON_C),
    T::Page(T::BALLOON_C, "数が多いわ。無理はしないで。", "朝の授業までには戻ること。"),
    T::WaitBalloon(T::BALLOON_C),
    T::Button(),
    T::Page(T::BALLOON_C, "校舎には当てないでね。"),
    T::Button(T::CLOSE_C),
    T::Open(T::BALLOON_A),
    T::WaitBalloon(T::BALLOON_A),
    T::Page(T::BALLOON_A, "わかってるって。", "……たぶん。"),
    T::Button(T::CLOSE_A),
    T::Open(T::BALLOON_C),
    T::WaitBalloon(T::BALLOON_C),
    T::Page(T::BALLOON_C, "たぶん、じゃ困ります！", "始末書はあなたが書くのよ。"),
    T::Button(T::CLOSE_C),
    T::Open(T::BALLOON_A),
    T::WaitBalloon(T::BALLOON_A),
    T::Page(T::BALLOON_A, "はーい。", "コルネ、行きます！"),
    T::Button(),
    T::Leave(),
    T::End(),
};

// The count is taken from the array, so steps can be added or removed without touching this line.
const T::CScript kScript = {
    {&T::KIND_UPPER, &T::KIND_LOWER, &T::KIND_RADIO}, kSteps, static_cast<int>(std::size(kSteps))};

}  // namespace

CGCmpSt1Conversation1::CGCmpSt1Conversation1() : CGCmpTalkScene(&kScript) {}

CGCmpSt1Conversation1::~CGCmpSt1Conversation1() = default;

// When memory runs out the nothrow new gives null, which goes on to StartScene instead of an
// exception reaching the stage.
int CGCmpSt1Conversation1::Start(CGStage* pStage) {
  return StartScene(new (std::nothrow) CGCmpSt1Conversation1(), pStage, "CGCmpSt1Conversation1");
}
