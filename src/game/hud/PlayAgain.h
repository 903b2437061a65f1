// Play again, from the end-of-battle popup or the pause menu: the level loads again and the
// army the player fielded is placed again for them, bought from the new budget.
#pragma once

namespace game {

void PlayLevelAgain();

}  // namespace game
