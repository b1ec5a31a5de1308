# Sourced by the scripts that run the program or its tests without a display or sound card.
export SDL_VIDEODRIVER=offscreen
export SDL_AUDIODRIVER=dummy
export ALSOFT_DRIVERS=null
# The software rasterizer would start a thread per core for every window; test runs are many
# processes at once, so each draws on one.
export LP_NUM_THREADS="${LP_NUM_THREADS:-1}"
