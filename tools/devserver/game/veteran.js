'use strict';
// Players past the tutorial: what an account of the token exchange starts
// with when the server runs with `--players veteran` (or /_test/players?kind=veteran).
// The role exists, the start-up guides are passed, so the game lands on the hub. The story progress is a new
// player's (chapter 1, level 1, its drama not seen: game/story.js).

// The guides a veteran has passed, with the steps passed of each.
exports.GUIDES = [
  { guideName: 'guide0', step: 1 },
  { guideName: 'first_in', step: 1 },
  // Step 6 is the world map's own entry into chapter 1, which a player past the tutorial has had.
  { guideName: 'guide2', step: 6 },
  { guideName: 'guide3', step: 1 },
  { guideName: 'guide5', step: 2 },
  { guideName: 'guide6', step: 1 },
  { guideName: 'guide_card', step: 1 },
  { guideName: 'guide_card_edit_unlock', step: 1 },
  { guideName: 'gudie_card_up_unlock', step: 5 },
  { guideName: 'guide_card_up_first_in', step: 1 },
  { guideName: 'guide_first_card', step: 1 },
  { guideName: 'gcard_deck_edit', step: 3 },
  { guideName: 'gcard_upgrade', step: 1 },
  { guideName: 'guide_eight_unlocked', step: 2 },
  { guideName: 'guide_free_fight', step: 1 },
  { guideName: 'guide_ladder_fight', step: 1 },
  { guideName: 'guide_arena_fight', step: 1 },
  { guideName: 'guide_fragment', step: 1 },
  { guideName: 'guide_home_card_btn', step: 4 },
  { guideName: 'guide_home_hero_btn', step: 1 },
  { guideName: 'guide_home_frag_btn', step: 1 },
  { guideName: 'guide_home_fight_btn', step: 1 },
  { guideName: 'guide_home_shop_btn', step: 1 },
  { guideName: 'gudie_shop', step: 2 },
  { guideName: 'guide_prelude_7_0', step: 1 },
  // The chapter map's introductions, so that its tutorial does not stop a veteran at level 1-1.
  { guideName: 'chapt_intro_1', step: 1 },
  { guideName: 'chapt_intro_2', step: 1 },
  { guideName: 'chapt_intro_3', step: 1 },
  { guideName: 'chapt_intro_4', step: 1 },
  { guideName: 'guide7_a', step: 1 },
  { guideName: 'guide7_b', step: 1 },
  { guideName: 'guide7_c', step: 1 },
  { guideName: 'guide_dig', step: 1 },
  { guideName: 'guide_tower', step: 2 },
];

// The account figures of a veteran (below the panel's short-form thresholds,
// and energy below the cap so that the regeneration runs). The favourite card is one of the
// starter collection (game/collection.js), so the profile shows a face the player owns.
exports.ACCOUNT = { level: 12, exp: 24000, coin: 123456, diamond: 888, vxticket: 5, energy: 45, firstBuyEnergy: 1,
  battlewin: 40, battletotal: 61, favoritecard: 2061 };

// The achievements a veteran has finished, rewards taken: the first chapter and ten ladder wins.
exports.ACHIEVEMENTS = [6, 34];

// A veteran's role was made this long before the first login: past the newcomer days.
exports.ROLE_AGE_MS = 30 * 24 * 3600 * 1000;

exports.KINDS = ['new', 'veteran'];
