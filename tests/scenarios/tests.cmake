# The scenario runner against the client: a scenario that holds, one that must
# fail (exit 1), and a file that is no scenario (exit 2).
set(scenario_dir "${CMAKE_CURRENT_SOURCE_DIR}/scenarios")
set(scenario_work "${CMAKE_CURRENT_BINARY_DIR}/scenarios")
file(MAKE_DIRECTORY "${scenario_work}")
add_test(NAME scenario_boot
         COMMAND zentrove-scenario --storage "${scenario_work}/s1" --screenshot "${scenario_work}/boot_end.png" "${scenario_dir}/boot.json"
         WORKING_DIRECTORY "${scenario_work}")
add_test(NAME scenario_failing_step
         COMMAND bash -c "\"$1\" --storage \"$2\" \"$3\"; test $? -eq 1" _
                 $<TARGET_FILE:zentrove-scenario> "${scenario_work}/s2" "${scenario_dir}/failing.json")
add_test(NAME scenario_bad_file
         COMMAND bash -c "\"$1\" --storage \"$2\" \"$3\"; test $? -eq 2" _
                 $<TARGET_FILE:zentrove-scenario> "${scenario_work}/s3" "${scenario_dir}/tests.cmake")

# The scenario runner against the simulated server, without the client's start chain.
set(devserver_run "${CMAKE_SOURCE_DIR}/tools/devserver/run")
add_test(NAME scenario_devserver_harness
         COMMAND bash ${scenario_dir}/devserver_harness.sh $<TARGET_FILE:zentrove-scenario> ${scenario_dir})
set_tests_properties(scenario_devserver_harness PROPERTIES TIMEOUT 300)

# The start chain end to end, and its faults. They need the client's whole
# chain (states, loading, login, connection, role creation, game
# initialisation); until it is in, they are listed but not run. Turn them on
# with -DZENTROVE_START_CHAIN_TESTS=ON (or flip the default below).
option(ZENTROVE_START_CHAIN_TESTS "run the start chain end to end against the simulated server" ON)
set(start_chain_tests scenario_start_chain_two_runs scenario_start_devserver)
add_test(NAME scenario_start_chain_two_runs
         COMMAND bash ${scenario_dir}/start_chain.sh $<TARGET_FILE:zentrove-scenario> ${devserver_run} ${scenario_dir})
add_test(NAME scenario_start_devserver
         COMMAND zentrove-scenario --devserver "${scenario_dir}/start.json")
# The same start with another server picked on the login screen by a tap on its row.
add_test(NAME scenario_mend_start
         COMMAND zentrove-scenario --devserver "${scenario_dir}/mend_start.json")
list(APPEND start_chain_tests scenario_mend_start)
# Each fault scenario; its file names the server's faults it needs from the start.
foreach(name version_error gate_error drop_once drop_twice kick account_error)
  add_test(NAME scenario_fault_${name} COMMAND zentrove-scenario --devserver "${scenario_dir}/faults/${name}.json")
  list(APPEND start_chain_tests scenario_fault_${name})
endforeach()
# A hostile version check (a file resource server) and a hostile resource list
# (names out of storage, an oversized file, bytes that fail their MD5): the
# client fetches none of it, keeps none of it, and plays on.
foreach(name harden harden_resources)
  add_test(NAME scenario_${name} COMMAND zentrove-scenario --devserver "${scenario_dir}/${name}.json")
  list(APPEND start_chain_tests scenario_${name})
endforeach()
set_tests_properties(${start_chain_tests} PROPERTIES TIMEOUT 400 LABELS start-chain)
if(NOT ZENTROVE_START_CHAIN_TESTS)
  set_tests_properties(${start_chain_tests} PROPERTIES DISABLED TRUE)
endif()

# The hub end to end: a player past the tutorial logs in, lands on the hub,
# turns the planet, opens and closes the system menu, logs out through its
# quit entry (which acts on Android only), logs in again onto a freshly built
# hub and logs out once more. Speed: fast where a player waits, the start
# straight to the hub with no request answered 404, the planet turned, the
# menu, a logout and a second landing.
# hub-rest: a veteran opens the own profile from the hub's head picture, saves a signature the server's word filter
# masks and sees the kept text, and picks a head picture the server then holds; opens the world chat from the hub's
# strip, sends a line and sees another player's line arrive, in the window and on the strip; opens the settings from
# the system menu, chooses a battle speed and turns the reminders off, opens each help topic (the last one long enough
# to scroll), logs out and in again and finds the settings, the signature and the head picture kept.
# The openings end to end: a new player logs in, creates the role, meets the
# wake-up (a tap, then its own waits), the opening film, the guide's drama
# (tapped through) and the story brief, and is handed to the game with
# "guide0" passed on the server.
# Broadcasts end to end: on the hub of a player past the tutorial, a card announcement the server pushes comes
# into the marquee, a tap on it shows the card, a system message stands as a banner with its remaining time,
# a malformed announcement is dropped and a common message opens a message box.
# tower-dig_tower: a veteran with chapter 1 passed up to level 10 opens the chapter's tower from its map (floor 1,
# 0/10, three free resets), fights floor 1 and wins it, comes back to the tower at 1/10, resets it for free (0/10,
# 2/3 left, as the server keeps it) and closes it onto the chapter map.
# tower-dig_dig: a veteran whose chapter 1 shows the dig site opens the dig from the chapter map, hears the four
# diggers' first-visit speech, sends the first digger and sees the countdown; back on the hub no chest shows while it
# digs; the dig is opened again, finished for diamonds (the question's price, taken on the server) and left done,
# the hub's chest then leads to it, the reward (after the level-up it brings) comes, the free state follows and the
# chest is gone.
# shop_packages: a veteran opens the shop from the hub's shop building, plays its first-visit guide (the
# introduction's 10000 coins, the hand on the coin package), buys the coin package (its coins before the card),
# sees the card, the bought list, the diamond-package tip whose last frame leaves; opens the shop again, buys ten,
# sees two cards and skips to the sorted list of ten with the luck the server raised, closes it, scrolls to the
# faction tile and opens the faction shop (level 12: two faction packages), buys one for diamonds, sees its card
# and the faction luck, leaves the faction shop back onto the main one and the hub; the server holds all three
# purchases.
# shop_vip: a veteran becomes VIP 2 through the server's test route (its purchase push reaches the client), opens
# the VIP panel from the hub's VIP mark (30 days left, the upgrade button), looks at the overview, claims the daily
# diamonds (100, as the server grants them, seen on the server and in the hub's figure), then sends a demo redeem
# code from the system menu's code box, sees the server's answer and, sent again, its refusal with the code kept.
# shop_pay: a veteran (the SDK stand-in answering payments with the server's notice) plays the shop's guide and
# coin package, opens the recharge list, pays 60 diamonds (pending on the server until its completion route, then
# 160 in the header and the player recharged), opens the VIP list and pays VIP 1 (level 1 on the server), leaves
# the shop and claims the hub's first-charge gift (its card shown, the gift taken on the server).
# pick-compose_compose: a veteran given 45 fragments and a million coins (test routes) opens the fragment exchange
# from the hub's compose building and its mode chooser (the S offers locked at level 12), picks the random A offer,
# composes it, sees the big card and the message naming it, and the server holds 39 fragments, 940000 coins and
# the card; the screen follows the pushed coins, closes back onto the hub and the chooser closes.
# pick-compose_decompose: a veteran given an S card opens the decompose screen from the hub's compose building,
# decomposes the free A card and then the S card (asked first, the reward shown, 1 and then 11 fragments on the
# screen and on the server, the cards gone there), sees the empty-list notice with its shop button and leaves.
foreach(name hub speed guides-drama hub-rest hub-rest_broadcast tower-dig_tower tower-dig_dig shop_packages shop_vip
             shop_pay pick-compose_compose pick-compose_decompose)
  add_test(NAME scenario_${name}
           COMMAND zentrove-scenario --devserver "${scenario_dir}/${name}.json"
           WORKING_DIRECTORY "${scenario_work}")
  set_tests_properties(scenario_${name} PROPERTIES TIMEOUT 400 LABELS "hub;start-chain")
  if(NOT ZENTROVE_START_CHAIN_TESTS)
    set_tests_properties(scenario_${name} PROPERTIES DISABLED TRUE)
  endif()
endforeach()

# A duel end to end: a player past the tutorial logs in, the simulated server starts a duel against the
# computer for it (the friend-duel push), the rounds are played by tapping cards, the plus button and the
# confirm button, the result screen shows the winner and coins the server decided, and the way back leads
# to the hub; the second run drops the connection as round 2 starts and the duel is reloaded and finished;
# the third resumes a duel left unfinished, offered after a reconnection; the fourth leaves two duels by their
# escape button, entrusting in the second, and uses the hub after landing and after each; art looks at each
# screen a player meets on the way (login, hub, battle round, question box, result). (duel_scenarios.py
# writes the five.)
# battle-full plays the whole battle screen: chat both ways, entrusting a round and taking the battle back.
# battle-movie plays the decisive hits as the battle movie: one to its end, one skipped.
# cards wins a story duel (battle type 1) and draws two cards on the result's draw screen, the second for its cost.
# story-tutorial: a new player from role creation through the opening dramas, both simulated tutorial battles and
# their reward cards, into 1-1-1's scripted battle, won, and back on the chapter map past the unlock messages,
# where the completed knight task opens the hero choice and a hero is chosen;
# leaving that map before the chapter tutorial is done brings chapter 1 back.
# hero: a veteran opens the hero from the hub, is led to the skill tree, learns two nodes and raises leadership,
# seeing the pool fall by what the server took; hero_choice goes on from story-tutorial (whose new player
# chooses a hero when the knight task completes) and finds the choice among the player's cards on the server.
# decks: a veteran opens the decks from the hub, takes two cards out of the default deck and one in, saves (the
# editor asks for the short deck), logs out and in again and finds the deck as saved on the server and on screen;
# decks_guide: the same player with the deck-edit tutorial at step 1 is led through the guided first edit, the
# set-default step and the closing hint, and the server holds the deck and the tutorial's steps.
# library: a veteran opens the card library from the deck overview, sells two cards and finds the hub's coin
# figure as the server has it, opens a card's details, its evolution line and the pager, then the catalogue;
# library_forced: the server's over-capacity push and the hub arrival's check open the library, which refuses to
# close over the capacity until a capacity raise, and the hub's diamond figure is the server's.
# training_course: a veteran opens the training course from the world map's training button, sees its opening
# (the movie and its drama), taps level 1 (its drama, the detail panel), fights the duel "0-1-0" of battle type 7
# by its script (its dramas, pointers and tap cards, one soldier) to the gate's end drama and the result, back on
# the course finds level 2 open, fights "0-2-0" by its script (a refused start, then every soldier) the same way,
# finds level 3 open with the hand on it, opens its panel and leaves.
# upgrade_cards: a veteran opens a card's details from the card library, levels it with two copies of itself on
# the level-up screen to its top level, and finds the card, the coin and the card count changed on the server.
# upgrade_awaken: a veteran given a top-level card opens its details from the card library, awakens it on the
# awakening screen with the one free card of its faction and rarity, taps through the animation to the
# congratulation, and finds the awakened card, the coin and the card count changed on the server.
foreach(name duel duel_drop duel_recovery duel_again art battle-full battle-movie cards story-tutorial hero
        hero_choice decks decks_guide library library_forced training_course upgrade_cards upgrade_awaken)
  add_test(NAME scenario_${name}
           COMMAND zentrove-scenario --devserver "${scenario_dir}/${name}.json"
           WORKING_DIRECTORY "${scenario_work}")
  set_tests_properties(scenario_${name} PROPERTIES TIMEOUT 600 LABELS "duel;start-chain")
  if(NOT ZENTROVE_START_CHAIN_TESTS)
    set_tests_properties(scenario_${name} PROPERTIES DISABLED TRUE)
  endif()
endforeach()

# The duel with every core busy (the script starts one busy loop per core for the run): the connection's
# heartbeats and time-outs follow the real clock, and the paced virtual clock keeps up with it.
add_test(NAME scenario_duel_under_load
         COMMAND bash ${scenario_dir}/under_load.sh $<TARGET_FILE:zentrove-scenario> "${scenario_dir}/duel.json"
         WORKING_DIRECTORY "${scenario_work}")
set_tests_properties(scenario_duel_under_load PROPERTIES TIMEOUT 900 RUN_SERIAL TRUE LABELS "duel;load;start-chain")
if(NOT ZENTROVE_START_CHAIN_TESTS)
  set_tests_properties(scenario_duel_under_load PROPERTIES DISABLED TRUE)
endif()
# The card draw after a story duel, the same way.
add_test(NAME scenario_cards_under_load
         COMMAND bash ${scenario_dir}/under_load.sh $<TARGET_FILE:zentrove-scenario> "${scenario_dir}/cards.json"
         WORKING_DIRECTORY "${scenario_work}")
set_tests_properties(scenario_cards_under_load PROPERTIES TIMEOUT 900 RUN_SERIAL TRUE LABELS "duel;load;start-chain")
if(NOT ZENTROVE_START_CHAIN_TESTS)
  set_tests_properties(scenario_cards_under_load PROPERTIES DISABLED TRUE)
endif()

# The campaign end to end (campaign_chain.sh: one server of players past the tutorial, two runs of the client on
# one storage): the hub's story building, the world map, chapter 1, level 1-1's drama, the easy story duel won, the
# draw left, and back on the chapter map 1-1's star and 1-2 revealed; then a new start finds that progress kept.
# The same with every core busy.
add_test(NAME scenario_campaign_two_runs
         COMMAND bash ${scenario_dir}/campaign_chain.sh $<TARGET_FILE:zentrove-scenario> ${devserver_run} ${scenario_dir}
         WORKING_DIRECTORY "${scenario_work}")
set_tests_properties(scenario_campaign_two_runs PROPERTIES TIMEOUT 900 LABELS "campaign;duel;start-chain")
add_test(NAME scenario_campaign_under_load
         COMMAND bash ${scenario_dir}/campaign_chain.sh $<TARGET_FILE:zentrove-scenario> ${devserver_run} ${scenario_dir}
                 load
         WORKING_DIRECTORY "${scenario_work}")
set_tests_properties(scenario_campaign_under_load PROPERTIES TIMEOUT 1200 RUN_SERIAL TRUE
                     LABELS "campaign;duel;load;start-chain")
if(NOT ZENTROVE_START_CHAIN_TESTS)
  set_tests_properties(scenario_campaign_two_runs scenario_campaign_under_load PROPERTIES DISABLED TRUE)
endif()

# A free fight between two players end to end (pvp_duel.sh: one server of players past the tutorial, two clients
# at once, each a new player): both go from the hub through the hall to the free-fight lobby (0/5) and start
# matchmaking, the one who queued first waiting in the dialog until the other joins; the server pairs them, both
# enter the one duel, play it out by automatic play and reach the result screen, the first as the winner and the
# second as the loser, as the server's record of each side says. The same with every core busy.
add_test(NAME scenario_pvp_duel
         COMMAND bash ${scenario_dir}/pvp_duel.sh $<TARGET_FILE:zentrove-scenario> ${devserver_run} ${scenario_dir}
         WORKING_DIRECTORY "${scenario_work}")
set_tests_properties(scenario_pvp_duel PROPERTIES TIMEOUT 900 LABELS "pvp;duel;start-chain")
add_test(NAME scenario_pvp_duel_under_load
         COMMAND bash ${scenario_dir}/pvp_duel.sh $<TARGET_FILE:zentrove-scenario> ${devserver_run} ${scenario_dir} load
         WORKING_DIRECTORY "${scenario_work}")
set_tests_properties(scenario_pvp_duel_under_load PROPERTIES TIMEOUT 1200 RUN_SERIAL TRUE
                     LABELS "pvp;duel;load;start-chain")
# pvp_free_bot: a veteran opens the free-fight lobby (0/5), a simulated second player queues through the test route,
# start pairs the two at once; the duel is played out by automatic play to the result screen, challenge again joins
# the same queue (a second simulated player waits) and plays a second duel; back to the lobby, which shows 2/5 as
# the server's pushes told it.
# pvp_free_wait (the server's wait shortened to 4 s by its fault hallTimeout): start puts the player in the free
# fights' queue with the waiting dialog, cancel takes the player out of it on the server; a second start waits until
# the server gives up, its "onHallTimeout" shows the failure message (the client's own 360 s are far off) and the
# player is back in the lobby, out of the queue, never paired.
foreach(name pvp_free_bot pvp_free_wait)
  add_test(NAME scenario_${name} COMMAND zentrove-scenario --devserver "${scenario_dir}/${name}.json"
           WORKING_DIRECTORY "${scenario_work}")
  set_tests_properties(scenario_${name} PROPERTIES TIMEOUT 600 LABELS "pvp;duel;start-chain")
  list(APPEND pvp_scenarios scenario_${name})
endforeach()
if(NOT ZENTROVE_START_CHAIN_TESTS)
  set_tests_properties(scenario_pvp_duel scenario_pvp_duel_under_load ${pvp_scenarios} PROPERTIES DISABLED TRUE)
endif()

# pvp_hall: a veteran (level 12) opens the hall from the hub's fight building (ladder open, arena locked at 15 and
# its message), the free-fight lobby with the server's "0/5", starts matchmaking (the server holds the player in the
# free queue), cancels (the server counts the leave), starts again and, paired with the server's simulated player,
# enters the free duel (battle type 2).
# pvp_ladder: a veteran (level 12, 1000 ladder points) opens the hall from the hub's fight building and its ladder
# lobby: the server's score, fight count "0/10", top player and box names; claims the first score box (the box
# opens, the reward shows and the server books the 5000 coins), reads the rules and closes the lobby back onto the
# hall.
# pvp_rank: a veteran opens the ladder lobby through the hall, the rank list (the leading rows, the own
# neighbours by the my-rank tab, back to the top), then the rank rewards with the own rank and the season rewards
# in rank order (1, 2, 10).
# Each alone and under load.
foreach(name pvp_hall pvp_ladder pvp_rank)
  add_test(NAME scenario_${name}
           COMMAND zentrove-scenario --devserver "${scenario_dir}/${name}.json"
           WORKING_DIRECTORY "${scenario_work}")
  add_test(NAME scenario_${name}_under_load
           COMMAND bash ${scenario_dir}/under_load.sh $<TARGET_FILE:zentrove-scenario> "${scenario_dir}/${name}.json"
           WORKING_DIRECTORY "${scenario_work}")
  set_tests_properties(scenario_${name} PROPERTIES TIMEOUT 400 LABELS "hub;pvp;start-chain")
  set_tests_properties(scenario_${name}_under_load PROPERTIES TIMEOUT 900 RUN_SERIAL TRUE LABELS "hub;pvp;load;start-chain")
  if(NOT ZENTROVE_START_CHAIN_TESTS)
    set_tests_properties(scenario_${name} scenario_${name}_under_load PROPERTIES DISABLED TRUE)
  endif()
endforeach()
